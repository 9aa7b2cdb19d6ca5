"""Builds the wendro extension module with the project's CMake build.

setuptools only drives it: CMake configures the library and the module for
the interpreter that runs pip, builds the one target, and the module file is
copied to where setuptools puts extensions, with its type stubs
(wendro.pyi) beside it. WENDRO_CMAKE_BUILD_DIR names a build folder already
configured for this interpreter to build in instead of a fresh one (the test
command builds its wheel from its debug build that way). The version is the project's,
read from CMakeLists.txt.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).parent.resolve()


def project_version():
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(wendro VERSION (\S+)", text).group(1)


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        given = os.environ.get("WENDRO_CMAKE_BUILD_DIR")
        build = pathlib.Path(given).resolve() if given else pathlib.Path(self.build_temp).resolve() / "cmake"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        jobs = os.environ.get("WENDRO_BUILD_JOBS", "4")
        if not given:
            self.configure(build)
        subprocess.run(
            ["cmake", "--build", str(build), "--target", "wendro_python", "-j", jobs], check=True
        )
        built = next((build / "python" / "module").glob("wendro*.so"))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)
        shutil.copyfile(SOURCE / "python" / "wendro.pyi", target.parent / "wendro.pyi")

    def configure(self, build):
        subprocess.run(
            [
                "cmake", "-S", str(SOURCE), "-B", str(build),
                "-DCMAKE_BUILD_TYPE=Release",
                "-DWENDRO_BUILD_TESTS=OFF",
                "-DWENDRO_BUILD_BENCH=OFF",
                "-DWENDRO_BUILD_EXAMPLES=OFF",
                f"-DWENDRO_PYTHON={sys.executable}",
            ],
            check=True,
        )


setup(
    version=project_version(),
    ext_modules=[CMakeExtension("wendro")],
    cmdclass={"build_ext": CMakeBuild},
)

"""The type stubs (wendro.pyi) agree with the module and type-check the
examples of docs/python.md with mypy."""

import ast
import os
import pathlib
import re
import subprocess
import sys

import wendro

STUBS = pathlib.Path(wendro.__file__).with_name("wendro.pyi")
DOC = pathlib.Path(__file__).resolve().parents[2] / "docs" / "python.md"
# The classes of the stubs that describe library objects, by class name.
OBJECT_CLASSES = ["CField", "CFields", "CTable", "CView", "CProc", "CForeignKey", "CIndex", "CCheck",
                  "CWendro"]


def stub_tree():
    return ast.parse(STUBS.read_text(encoding="utf-8"))


def stub_members(tree, class_name):
    (node,) = [n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == class_name]
    names = set()
    for item in node.body:
        if isinstance(item, ast.AnnAssign):
            names.add(item.target.id)
        elif isinstance(item, ast.FunctionDef) and not item.name.startswith("__"):
            names.add(item.name)
    bases = [b.id for b in node.bases if isinstance(b, ast.Name) and b.id != "Object"]
    for base in bases:
        names |= stub_members(tree, base)
    return names


def test_every_public_name_of_the_module_is_in_the_stubs():
    tree = stub_tree()
    declared = set()
    for node in tree.body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            declared.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            declared.add(node.target.id)
    public = {name for name in dir(wendro) if not name.startswith("_")}
    assert public - declared == set()


def test_the_stubs_name_only_members_the_objects_have():
    tree = stub_tree()
    for class_name in OBJECT_CLASSES:
        members = {m.lower() for m in dir(wendro.create(class_name))} | {"progress"}
        missing = {m for m in stub_members(tree, class_name) if m.lower() not in members}
        assert missing == set(), class_name


def test_mypy_accepts_the_documents_examples(tmp_path):
    for i, code in enumerate(re.findall(r"```python\n(.*?)```", DOC.read_text(encoding="utf-8"), re.DOTALL)):
        (tmp_path / f"example_{i}.py").write_text(code, encoding="utf-8")
    # A mistake the stubs must catch, so the check cannot pass by seeing Any.
    (tmp_path / "wrong.py").write_text(
        "import wendro\nfor t in wendro.read_schema('x.db'):\n    t.Fields.Item(1).IsPK = 'x'\n    t.Name.nosuch\n",
        encoding="utf-8",
    )
    env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "PYTHONMALLOC")}
    env["MYPYPATH"] = str(STUBS.parent)
    run = subprocess.run(
        [sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", os.devnull, "."],
        cwd=tmp_path,
        env=env,
        capture_output=True,
        text=True,
    )
    errors = [line for line in run.stdout.splitlines() if ": error:" in line]
    assert all(line.startswith("wrong.py:") for line in errors), run.stdout
    assert len(errors) == 2, run.stdout

"""The examples of docs/python.md run as they are written."""

import pathlib
import re
import sqlite3

import pytest

import wendro

DOC = pathlib.Path(__file__).resolve().parents[2] / "docs" / "python.md"
EXAMPLES = re.findall(r"```python\n(.*?)```", DOC.read_text(encoding="utf-8"), re.DOTALL)


# The folders the examples write one file per table into.
WRITTEN = {"generated": ".cs", "interfaces": ".ts"}


def test_the_document_has_its_examples():
    assert len(EXAMPLES) == 5


@pytest.mark.parametrize(
    "code", EXAMPLES, ids=["one file per table", "mustache", "generate", "key filters", "host"]
)
def test_example_runs(code, tmp_path, monkeypatch):
    # In a folder holding the sample database, as the first example says.
    with sqlite3.connect(tmp_path / "shop.db") as db:
        db.executescript((DOC.parents[1] / "examples" / "shop.sql").read_text(encoding="utf-8"))
    monkeypatch.chdir(tmp_path)
    try:
        exec(compile(code, str(DOC), "exec"), {})
        for folder, extension in WRITTEN.items():
            if f'"{folder}"' in code:
                written = sorted(path.name for path in (tmp_path / folder).iterdir())
                names = ["Customers", "Order Lines", "Orders", "Products"]
                assert written == [name + extension for name in names]
    finally:
        wendro.set_host(None)

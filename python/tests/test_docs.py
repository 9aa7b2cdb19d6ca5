"""The examples of docs/python.md run as they are written."""

import pathlib
import re

import pytest

import wendro

DOC = pathlib.Path(__file__).resolve().parents[2] / "docs" / "python.md"
EXAMPLES = re.findall(r"```python\n(.*?)```", DOC.read_text(encoding="utf-8"), re.DOTALL)


def test_the_document_has_its_examples():
    assert len(EXAMPLES) == 3


@pytest.mark.parametrize("code", EXAMPLES, ids=["generate", "key filters", "host"])
def test_example_runs(code):
    try:
        exec(compile(code, str(DOC), "exec"), {})
    finally:
        wendro.set_host(None)

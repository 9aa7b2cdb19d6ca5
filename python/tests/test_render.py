"""Rendering Mustache templates from Python as the command renders them.

The samples of examples/templates over the sample database give what
`wendro generate` writes for them; text templates take their partials from
a folder, their types from a dict, and their date from the host's clock.
"""

import os
import pathlib
import subprocess

import pytest

import wendro

TEMPLATES = pathlib.Path(__file__).resolve().parents[2] / "examples" / "templates"


def command_output(*arguments):
    subprocess.run([os.environ["WENDRO_COMMAND"], "generate", "--quiet", *arguments], check=True)


def test_one_text_per_table_as_the_command_writes_them(shop, tmp_path):
    template, types = TEMPLATES / "entity.cs.mustache", TEMPLATES / "csharp.types.json"
    tables = wendro.read_schema(f"sqlite:{shop}")
    texts = wendro.render(template, tables, types=types, database="shop")
    command_output("--template", str(template), "--types", str(types), "--db", f"sqlite:{shop}",
                   "--database", "shop", "--out", str(tmp_path / "out"))
    written = sorted(path.read_text(encoding="utf-8") for path in (tmp_path / "out").glob("*.cs"))
    assert len(texts) == len(tables) == 4
    assert sorted(texts) == written
    assert "public partial class OrderLines" in texts[3]
    # One object gives one text; a str path ending in .mustache is a path.
    assert wendro.render(str(template), tables[3], types=str(types), database="shop") == texts[3]


def test_the_whole_schema_in_one_text_as_into_writes_it(shop, tmp_path):
    template, types = TEMPLATES / "models.go.mustache", TEMPLATES / "go.types.json"
    objects = wendro.read_schema(f"sqlite:{shop}", kinds="all")
    text = wendro.render(template, objects, types=types, whole=True, database="shop")
    command_output("--template", str(template), "--types", str(types), "--db", f"sqlite:{shop}",
                   "--kind", "all", "--into", str(tmp_path / "models.go"))
    assert text == (tmp_path / "models.go").read_text(encoding="utf-8")


def test_text_templates_dict_types_partials_and_the_hosts_clock(host, tmp_path):
    (tmp_path / "field.mustache").write_text("{{langType}} {{#camel}}{{name}}{{/camel}};")
    table = wendro.create("CTable")
    table.Name = "order lines"
    for name, nulls in [("Line No", False), ("Note", True)]:
        field = wendro.create("CField")
        field.Name, field.StringType, field.IsNull = name, "int", nulls
        table.Fields.Add(field)
    template = "{{#pascal}}{{name}}{{/pascal}} {{date}} {{author}}: {{#fields}}{{> field}}{{/fields}}"
    types = {"int": {"type": "int", "nullable": "int?"}}
    assert wendro.render(template, table, types=types, folder=tmp_path, Author="Ann") == (
        "OrderLines 2024-03-01 Ann: int lineNo;int? note;"
    )
    assert wendro.render("{{#objects}}{{name}}{{^last}},{{/last}}{{/objects}}", [table, table], whole=True) == (
        "order lines,order lines"
    )


def a_table():
    table = wendro.create("CTable")
    field = wendro.create("CField")
    field.Name, field.StringType = "Id", "int"
    table.Fields.Add(field)
    return table


@pytest.mark.parametrize(
    "template, types, message_part",
    [
        ("x\n {{#fields}}", None, '<template>:2:2: the section "fields" is never closed'),
        ("{{> nosuch}}", None, "nosuch"),
        ("{{#fields}}{{langType}}{{/fields}}", {"text": "string"}, 'no type for "int"'),
        ("{{name}}", {"int": 5}, "types: "),
        ("{{pascal}}", None, "<template>: a lambda"),
        (TEMPLATES / "nosuch.mustache", None, "nosuch.mustache"),
    ],
    ids=["unclosed section", "missing partial", "unmapped type", "bad types", "lambda as a name", "missing file"],
)
def test_failures_are_automation_errors_with_the_commands_message(template, types, message_part):
    with pytest.raises(wendro.AutomationError) as caught:
        wendro.render(template, a_table(), types=types)
    assert caught.value.number == 5
    assert message_part in caught.value.description


@pytest.mark.parametrize(
    "call, message_part",
    [
        (lambda t: wendro.render("{{name}}", t, tab_width=4), "unknown setting 'tab_width'"),
        (lambda t: wendro.render(TEMPLATES / "entity.cs.mustache", t, folder="."), "folder="),
        (lambda t: wendro.render("{{name}}", "Customers"), "CTable, CView or CProc"),
        (lambda t: wendro.render("{{name}}", [t, wendro.create("CField")]), "CTable, CView or CProc"),
    ],
    ids=["setting of the generator only", "folder with a file", "a str as objects", "a field in the list"],
)
def test_wrong_arguments_are_type_errors(call, message_part):
    with pytest.raises(TypeError, match=message_part):
        call(a_table())

"""Reading schemas and generating per object from Python, as the command does.

The sample database is examples/shop.sql in SQLite; the PostgreSQL test
server (tests/servers) holds the same tables and a second schema.
"""

import os
import pathlib

import pytest

import wendro

# Declares a variable: a generator reused for a second table fails on it.
TEMPLATE = 'var n;\nset n = db.tbl.fieldscount;\nwrite db.tbl.name & ": " & n & " fields";'


def postgresql_conninfo():
    state = {}
    for line in pathlib.Path(os.environ["WENDRO_PG_STATE"]).read_text().splitlines():
        key, _, value = line.partition("=")
        state[key] = value
    return "host={WENDRO_PG_HOST} port={WENDRO_PG_PORT} user={WENDRO_PG_USER} dbname={WENDRO_PG_DATABASE}".format(
        **state
    )


def write_one_file_per_table(tables, folder):
    """The loop that docs/python.md opens with."""
    written = []
    for table in tables:
        result = wendro.generate(TEMPLATE, table, database="shop")
        assert result.completed, result.messages
        (folder / f"{table.Name}.txt").write_text(result.code, encoding="utf-8")
        written.append(table.Name)
    return written


def test_sqlite_tables_loop_into_one_file_each(shop, tmp_path):
    tables = wendro.read_schema(f"sqlite:{shop}")
    assert write_one_file_per_table(tables, tmp_path) == ["Customers", "Products", "Orders", "Order Lines"]
    orders = tables[2]
    assert (tmp_path / "Orders.txt").read_text() == f"Orders: {orders.Fields.Count} fields"
    assert [f.Name for f in orders.Fields][0] == "OrderId"
    assert next(iter(orders.Fields)).IsPK is True


def test_postgresql_tables_loop_into_one_file_each(tmp_path):
    tables = wendro.read_schema(postgresql_conninfo(), schema_names=["public"])
    written = write_one_file_per_table(tables, tmp_path)
    assert sorted(written) == ["customers", "order lines", "orders", "products"]
    assert sorted(path.stem for path in tmp_path.iterdir()) == sorted(written)
    both = wendro.read_schema(postgresql_conninfo(), include=["sales.*", "orders"])
    assert [(t.Owner, t.Name) for t in both] == [("public", "orders"), ("sales", "regions")]


def test_selectors_kinds_and_schema_files(shop, tmp_path):
    source = str(shop)
    assert [o.class_name for o in wendro.read_schema(source, kinds="view")] == ["CView"]
    assert [o.Name for o in wendro.read_schema(source, kinds=["table", "view"], exclude="Order*")] == [
        "Customers",
        "Products",
        "CustomerOrders",
    ]
    assert [o.Name for o in wendro.read_schema(source, tables=["Orders", "Customers"])] == ["Orders", "Customers"]

    (tmp_path / "shop.json").write_text(
        '{"Author": "Ann", "Tables": [{"Name": "T", "Fields": [{"Name": "Id", "StringType": "money"}]}]}'
    )
    (tmp_path / "types.json").write_text('{"money": {"StringType": "decimal"}}')
    (table,) = wendro.read_schema_file(tmp_path / "shop.json", type_map=tmp_path / "types.json")
    assert table.Fields.Item(1).StringType == "decimal"
    (table,) = wendro.read_schema_file(tmp_path / "shop.json", type_map={"Money": {"StringType": "decimal"}})
    assert (table.Fields.Item(1).StringType, table.Fields.Item(1).ADOConstantValue) == ("decimal", 131)


@pytest.mark.parametrize(
    "type_map, message_part",
    [
        ({"money": "decimal"}, 'the mapping of "money" must be an object'),
        ({"money": {"ADOConstantValue": 70000}}, "from -32768 to 32767, not 70000"),
        ({"money": {"ADOConstantValue": True}}, "from -32768 to 32767, not true"),
        ({"money": {"StringTyp": "decimal"}}, 'unknown key "StringTyp"'),
        ({"Money": {}, "money": {}}, "mapped twice"),
    ],
    ids=["not a mapping", "constant out of range", "constant not a number", "misspelt key", "twice"],
)
def test_a_type_map_dict_follows_the_files_rules(shop, type_map, message_part):
    with pytest.raises(wendro.AutomationError) as caught:
        wendro.read_schema(str(shop), type_map=type_map)
    assert message_part in caught.value.description
    assert caught.value.description.startswith("type_map:")


@pytest.mark.parametrize(
    "call, message_part",
    [
        (lambda db: wendro.read_schema(db, tables=["Custmers"]), "Custmers"),
        (lambda db: wendro.read_schema(db, kinds="tabel"), "tabel"),
        (lambda db: wendro.read_schema("postgresql://app:s3cr3t@127.0.0.1:1/shop"), "127.0.0.1"),
        (lambda db: wendro.read_schema_file("/nonexistent/shop.json"), "/nonexistent/shop.json"),
    ],
    ids=["unknown table", "unknown kind", "server down", "missing file"],
)
def test_failures_are_automation_errors_with_the_commands_message(shop, call, message_part):
    with pytest.raises(wendro.AutomationError) as caught:
        call(str(shop))
    assert caught.value.number == 5
    assert message_part in caught.value.description
    assert "s3cr3t" not in caught.value.description


def test_generate_reports_outcomes_messages_and_settings():
    table = wendro.create("CTable")
    table.Name = "T"
    stopped = wendro.generate('write "a";\n  write nosuch;', table)
    assert (stopped.outcome, stopped.code) == ("stopped", "a")
    (message,) = stopped.messages
    assert (message.text, message.line, message.column) == ("Variable not found, 'nosuch'", 2, 3)

    failed = wendro.generate("if 1 / 0 = 1 then\nelse\nendif\n", table)
    assert (failed.outcome, failed.error_number) == ("failed", 11)

    assert wendro.generate("write cg.author & db.name;", table, Author="Ann", DataBase="shop").code == "Annshop"
    with pytest.raises(TypeError, match="unknown setting 'autor'"):
        wendro.generate("write 1;", table, autor="Ann")
    with pytest.raises(TypeError, match="CTable"):
        wendro.generate("write 1;", wendro.create("CField"))


def test_generate_for_views_and_procedures_read_with_kinds(shop):
    script = 'write db.tbl.name & " " & db.tbl.type & " " & db.tbl.fieldscount;'
    (view,) = wendro.read_schema(str(shop), kinds="view")
    assert wendro.generate(script, view).code == f"CustomerOrders VIEW {view.Fields.Count}"
    procedures = wendro.read_schema(postgresql_conninfo(), kinds="procedure")
    assert procedures, "the PostgreSQL test schema holds routines"
    for procedure in procedures:
        result = wendro.generate(script, procedure)
        assert result.completed, result.messages
        assert result.code == f"{procedure.Name} {procedure.TypeProcedure} {procedure.Fields.Count}"

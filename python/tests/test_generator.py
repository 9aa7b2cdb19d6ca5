"""The generator driven from Python: a table built here, the Progress event, messages."""

import types

import pytest

import wendro

FIELD_LIST = (
    "write db.tbl.name & \":\"; var i; set i = 0; db.fld.first; "
    "do until i = db.tbl.fieldscount; write \" \" & tbl.fld.name; db.fld.next; "
    "set i = i + 1; loop"
)


def make_table(name, fields):
    table = wendro.create("CTable")
    table.Name = name
    for field_name, sql_type, size in fields:
        field = wendro.create("CField")
        field.Name, field.StringType, field.DefinedSize = field_name, sql_type, size
        table.Fields.Add(field)
    return table


@pytest.fixture
def customers():
    return make_table("Customers", [("CustomerID", "nchar", 5), ("CompanyName", "nvarchar", 40)])


@pytest.fixture
def gen(host):
    return wendro.create("Wendro.CWendro")


def test_generates_over_a_table_built_in_python(gen, customers, host):
    gen.Table = customers
    gen.Script = FIELD_LIST
    assert gen.Generate() is False
    assert gen.Code == "Customers: CustomerID CompanyName"
    assert gen.Script == ""
    assert host.messages == []


def test_new_generator_defaults(gen):
    assert (gen.TypeDataBase, gen.TabWidth, gen.Code, gen.LengthScript) == (2, 3, "", 0)
    assert gen.Table.Fields.Count == 0


def test_script_length_counts_utf16_code_units(gen):
    gen.Script = 'write "𝄞";'
    assert gen.LengthScript == len(gen.Script) + 1


def test_script_errors_are_shown_through_the_python_host(gen, host):
    gen.Script = 'write "a"; write (;'
    assert gen.Generate() is True
    assert gen.Code == "a"
    assert len(host.messages) == 1
    text, icon, buttons, caption = host.messages[0]
    assert (icon, buttons, caption) == (16, 0, "Wendro")
    assert "(" in text


@pytest.mark.parametrize("how", ["attribute", "connect"])
def test_progress_reports_every_step_to_a_python_callable(gen, how):
    positions = []
    if how == "attribute":
        gen.progress = positions.append
    else:
        gen.connect("Progress", positions.append)
    gen.Script = 'write "x";  write "y";'
    gen.Generate()
    assert positions[0] == 1
    assert positions == sorted(positions) and len(set(positions)) == len(positions)
    assert gen.Code == "xy"


def test_progress_handler_may_cancel_the_run(gen, customers):
    gen.Table = customers
    gen.TabWidth = 5

    def cancel_at_once(position):
        gen.CancelTrad()

    gen.Progress = cancel_at_once
    gen.Script = FIELD_LIST
    assert gen.Generate() is True
    assert (gen.Script, gen.Code, gen.Table, gen.TabWidth) == ("", "", None, 5)


def test_progress_handler_can_be_removed(gen):
    calls = []
    gen.Progress = calls.append
    gen.Progress = None
    gen.Script = 'write "x";'
    gen.Generate()
    assert calls == []


def test_an_exception_in_the_handler_ends_generate_and_reaches_the_caller(gen):
    def fail(position):
        raise KeyError("stop here")

    gen.Progress = fail
    gen.Script = 'write "x";'
    with pytest.raises(KeyError, match="stop here"):
        gen.Generate()
    assert gen.Script == 'write "x";'  # a failed run keeps its script


def test_events_are_checked_when_connected(gen):
    with pytest.raises(TypeError, match="callable"):
        gen.Progress = 5
    with pytest.raises(wendro.MemberError, match="no event named 'Finished'"):
        gen.connect("Finished", print)
    with pytest.raises(wendro.MemberError):
        wendro.create("CTable").connect("Progress", print)


def test_a_late_bound_sink_is_called_by_member_name(gen):
    class Sink:
        def __init__(self):
            self.positions = []

        def progress(self, position):  # found without regard to letter case
            self.positions.append(position)

    sink = Sink()
    gen.ConnectEvents(sink)
    gen.Script = 'write "x";'
    gen.Generate()
    assert sink.positions[:1] == [1]


def test_assigning_no_table_stores_it_and_fails_with_91(gen):
    with pytest.raises(wendro.AutomationError) as caught:
        gen.Table = None
    assert caught.value.number == 91
    assert gen.Table is None


def test_translate_type_sql_reads_any_descriptor_by_member_name(gen, customers):
    gen.Table = customers
    assert gen.TranslateTypeSQL(customers) == "nchar(5)"

    # A descriptor written in Python, its members in lower case.
    field = types.SimpleNamespace(stringtype="varchar", definedsize=12, numericscale=0, precision=0)
    fields = types.SimpleNamespace(item=lambda index: field, count=1)
    assert gen.TranslateTypeSQL(types.SimpleNamespace(fields=fields)) == "varchar(12)"

"""Library objects in Python: creation by name, attributes as members."""

import pytest

import wendro


@pytest.mark.parametrize(
    "name, class_name",
    [
        ("CTable", "CTable"),
        ("Wendro.CTable", "CTable"),
        ("wendro.ctable", "CTable"),
        ("CField", "CField"),
        ("CFields", "CFields"),
        ("CView", "CView"),
        ("Wendro.CProc", "CProc"),
        ("CMPG", "CMPG"),
    ],
)
def test_create_by_name_with_or_without_the_library_prefix(name, class_name):
    assert wendro.create(name).class_name == class_name


def test_unknown_class_is_error_429():
    with pytest.raises(wendro.AutomationError) as caught:
        wendro.create("CNothing")
    assert caught.value.number == 429
    assert "CNothing" in caught.value.description


def test_properties_read_and_assign_in_any_letter_case():
    field = wendro.create("CField")
    field.name = "CustomerID"
    field.DEFINEDSIZE = 40
    field.Precision = 10
    assert (field.Name, field.definedsize, field.PRECISION) == ("CustomerID", 40, 10)
    assert "DefinedSize" in dir(field)


def test_setter_side_effects_run_through_dispatch():
    field = wendro.create("CField")
    field.IsNull = True
    field.IsPK = True
    assert field.IsPK is True and field.IsNull is False


def test_methods_are_bound_and_called_with_positional_arguments():
    fields = wendro.create("CFields")
    add = fields.Add
    assert isinstance(add, wendro.Method)
    assert fields.Count == 0  # reading a method did not call it
    add()  # the optional field left out: a new field
    named = wendro.create("CField")
    named.Name = "id"
    add(named)
    assert fields.Count == 2
    assert fields.Item(2).Name == "id"
    fields.Remove(1)
    assert fields.item(1) == named


@pytest.mark.parametrize(
    "class_name, method", [("CWendro", "Generate"), ("CWendro", "cancelTrad"), ("CFields", "Clear")]
)
def test_reading_a_method_without_arguments_does_not_run_it(class_name, method):
    assert isinstance(getattr(wendro.create(class_name), method), wendro.Method)


def test_a_collection_iterates_over_its_items():
    fields = wendro.create("CFields")
    for name in ["a", "b", "c"]:
        field = wendro.create("CField")
        field.Name = name
        fields.Add(field)
    assert [field.Name for field in fields] == ["a", "b", "c"]
    with pytest.raises(TypeError, match="no collection"):
        iter(wendro.create("CTable"))


def test_objects_are_shared_by_reference():
    table = wendro.create("CTable")
    view = wendro.create("CView")
    view.Fields = table.Fields
    table.Fields.Add()
    assert view.Fields.Count == 1
    assert view.Fields == table.Fields
    assert hash(view.Fields) == hash(table.Fields)
    assert view.Fields != wendro.create("CFields")


def test_private_names_are_not_members():
    table = wendro.create("CTable")
    assert not hasattr(table, "_secret")
    with pytest.raises(AttributeError):
        table._secret = 1


def test_unknown_member_is_error_438_and_an_attribute_error():
    table = wendro.create("CTable")
    assert not hasattr(table, "Rows")
    assert getattr(table, "Rows", "none") == "none"
    with pytest.raises(wendro.MemberError) as caught:
        table.Rows = 3
    assert caught.value.number == 438
    assert isinstance(caught.value, wendro.AutomationError)


def test_wrong_argument_count_is_error_450():
    fields = wendro.create("CFields")
    with pytest.raises(wendro.AutomationError) as caught:
        fields.Item()
    assert caught.value.number == 450
    with pytest.raises(TypeError):
        fields.Item(index=1)  # arguments are positional only


def test_model_lists_are_python_lists_of_texts_and_records():
    field = wendro.create("CField")
    field.EnumValues = ["draft", "sent"]
    assert field.EnumValues == ["draft", "sent"]
    key = wendro.create("CForeignKey")
    key.Name = "fk_customer"
    key.Columns = ["customer_id"]
    key.ReferencedTable = "customers"
    table = wendro.create("CTable")
    table.ForeignKeys = [key]
    (read,) = table.ForeignKeys
    assert (read.Name, read.Columns, read.ReferencedTable) == ("fk_customer", ["customer_id"], "customers")
    with pytest.raises(wendro.AutomationError) as caught:
        table.Indexes = [key]
    assert caught.value.number == 13
    procedure = wendro.create("CProc")
    procedure.ReturnType = "integer"
    assert procedure.ReturnType == "integer"

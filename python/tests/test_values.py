"""Values both ways between Python and the library's dynamically typed Value."""

import datetime
from decimal import Decimal

import pytest

import wendro


@pytest.fixture
def field():
    return wendro.create("CField")


# CField.Name keeps the general text form of whatever it is given (en_US),
# so it shows which kind each Python value arrived as.
@pytest.mark.parametrize(
    "given, text",
    [
        (wendro.Empty, ""),
        (True, "True"),
        (False, "False"),
        (7, "7"),
        (-40000, "-40000"),
        (3.5, "3.5"),
        (Decimal("2.50"), "2.5"),
        (Decimal("0.00005"), "0"),  # currency rounds half to even to 1/10000
        (Decimal("0.00015"), "0.0002"),
        (datetime.datetime(2024, 1, 2, 3, 4, 5), "1/2/2024 3:04:05 AM"),
        (datetime.datetime(2024, 1, 2, 3, 4, 5, 999999), "1/2/2024 3:04:05 AM"),
        (datetime.date(2024, 1, 2), "1/2/2024"),
        ("Größe 𝄞", "Größe 𝄞"),
        ("\ud800", "\ud800"),  # a lone surrogate survives, code unit for code unit
    ],
)
def test_python_values_arrive_as_their_kinds(field, given, text):
    field.Name = given
    assert field.Name == text


@pytest.mark.parametrize(
    "given, number",
    [(wendro.Null, 94), (None, 13), ([1, 2], 13)],
)
def test_values_without_a_text_form_are_refused_by_the_library(field, given, number):
    with pytest.raises(wendro.AutomationError) as caught:
        field.Name = given
    assert caught.value.number == number
    assert caught.value.where == "CField.Name"


def test_library_values_come_back_as_python_types(field):
    field.IsPK = True
    field.Precision = 12
    field.DefinedSize = 100000
    assert field.IsPK is True
    assert type(field.Precision) is int and field.Precision == 12
    assert type(field.DefinedSize) is int and field.DefinedSize == 100000
    assert type(field.Name) is str


def test_booleans_follow_the_automation_rule(field):
    field.IsIdentity = -1
    assert field.IsIdentity is True
    field.IsIdentity = 0
    assert field.IsIdentity is False


@pytest.mark.parametrize("too_big", [2**31, -(2**31) - 1, 2**70])
def test_integers_beyond_32_bits_are_refused_with_the_member_name(field, too_big):
    with pytest.raises(OverflowError, match=r"CField\.DefinedSize"):
        field.DefinedSize = too_big


def test_library_overflow_is_a_range_error_naming_the_member(field):
    with pytest.raises(wendro.RangeError) as caught:
        field.Precision = 40000  # a 16-bit property
    assert isinstance(caught.value, OverflowError)
    assert caught.value.number == 6
    assert caught.value.where == "CField.Precision"
    assert "CField.Precision" in str(caught.value)


def test_currency_out_of_range_and_early_dates_are_refused(helper):
    with pytest.raises(OverflowError, match=r"CMPG\.Traduce, argument 1"):
        helper.Traduce(Decimal("1e16"))
    with pytest.raises(OverflowError, match="year 100"):
        wendro.create("CField").Name = datetime.date(99, 12, 31)


def test_none_is_the_reference_to_nothing():
    table = wendro.create("CTable")
    table.Fields = None
    assert table.Fields is None
    with pytest.raises(wendro.AutomationError) as caught:
        table.Fields = "not an object"
    assert caught.value.number == 13


def test_value_singletons_are_falsy_and_distinct():
    assert not wendro.Empty and not wendro.Null and not wendro.Missing
    assert len({id(wendro.Empty), id(wendro.Null), id(wendro.Missing), id(None)}) == 4
    assert repr(wendro.Empty) == "wendro.Empty"
    with pytest.raises(TypeError):
        type(wendro.Empty)()


def test_a_procedure_result_is_empty(helper):
    assert helper.Tiempo("0") is wendro.Empty

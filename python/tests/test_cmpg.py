"""The helper class from Python: Ref boxes, Python controls, the host's services."""

import datetime
from decimal import Decimal

import pytest

import wendro


class Control:
    """A text box or combo box as a host application has them."""

    def __init__(self, text="", visible=True, enabled=True, items=(), list_index=-1):
        self.Text = text
        self.Visible = visible
        self.Enabled = enabled
        self.SelLength = 0
        self.List = list(items)
        self.ListCount = len(self.List)
        self.ListIndex = list_index
        self.focused = 0

    def SetFocus(self):
        self.focused += 1


@pytest.mark.parametrize(
    "amount, words",
    [(Decimal("1234.56"), "UN MIL DOSCIENTOS TREINTA Y CUATRO"), (21, "VEINTIUN")],
)
def test_traduce(helper, amount, words):
    assert helper.Traduce(amount).startswith(words)


@pytest.mark.parametrize("text, quoted", [("O'Brien", "'O''Brien'"), ("", "''"), ("'", "''''")])
def test_sql_quote(helper, text, quoted):
    assert helper.SQLQuote(text) == quoted


@pytest.mark.parametrize("code, after", [(97, 65), (241, 209), (49, 49), (8, 8)])
def test_by_reference_key_codes_come_back_changed(helper, code, after):
    key = wendro.Ref(code)
    assert helper.Mayusculas(key) is wendro.Empty
    assert key.value == after


def test_a_plain_value_in_a_by_reference_slot_drops_the_change(helper):
    code = 97
    helper.Mayusculas(code)
    assert code == 97


def test_discarded_keys_beep_through_the_host(helper, host):
    key = wendro.Ref(13)
    helper.SoloNumeros(key)
    assert (key.value, host.beeps) == (0, 1)


@pytest.mark.parametrize(
    "text, key, kept",
    [("12/05/20", ord("x"), True), ("12", ord("/"), True), ("12", ord("5"), False), ("1", ord("5"), True)],
)
def test_date_filter_reads_the_python_controls_text(helper, text, key, kept):
    box = wendro.Ref(key)
    helper.SoloFecha(Control(text), box)
    assert box.value == (key if kept else 0)


def test_money_filter_writes_the_python_controls_text(helper):
    box = Control("123")
    box.SelLength = 3  # all of it selected: the key starts the text afresh
    key = wendro.Ref(ord("5"))
    assert helper.SoloDinero(box, key) == ord("5")
    assert box.Text == ""
    assert key.value == ord("5")  # read, never changed


def test_length_check_shows_a_message_and_focuses_the_control(helper, host):
    box = Control("123456")
    key = wendro.Ref(ord("a"))
    helper.ValidaLongitud(box, 5, key)
    assert key.value == 0 and box.focused == 1
    assert host.messages == [("La longitud del campo es menor", 64, 0, "Wendro")]


def test_required_fields_stop_at_the_first_blank_visible_control(helper, host):
    hidden = Control("", visible=False)
    blank = Control("   ")
    later = Control("")
    helper.Mensaje, helper.TituloMensaje = "Fill it in", "Required"
    controls = wendro.Ref([hidden, blank, later])
    assert helper.CamposRequeridos(controls) is False
    assert (hidden.focused, blank.focused, later.focused) == (0, 1, 0)
    assert host.messages == [("Fill it in", 64, 0, "Required")]
    assert host.pointers == [11, 0]
    assert controls.value[1] is blank  # host objects come back as themselves


def test_required_combos_do_not_focus_a_disabled_combo(helper, host):
    combo = Control(enabled=False, list_index=-1)
    assert helper.CombosRequeridos([Control(list_index=0), combo]) is False
    assert combo.focused == 0 and len(host.messages) == 1
    assert helper.CombosRequeridos([Control(list_index=2)]) is True


def test_required_check_reports_a_failure_inside_it(helper, host):
    assert helper.CamposRequeridos([object()]) is False
    (text, icon, _, caption), = host.messages
    assert text.startswith("Error: [438] ") and (icon, caption) == (48, "Wendro")


def test_an_automation_error_raised_by_a_control_keeps_its_number(helper, host):
    class Refusing(Control):
        def SetFocus(self):  # noqa: N802
            raise wendro.AutomationError(5, "cannot take the focus now")

    assert helper.CamposRequeridos([Refusing("")]) is False
    assert host.messages[-1][0] == "Error: [5] cannot take the focus now"


def test_other_python_exceptions_in_a_control_are_automation_errors_inside(helper, host):
    class Broken:
        Text = ""

        @property
        def Visible(self):  # noqa: N802
            raise LookupError("no such window")

    assert helper.CamposRequeridos([Broken()]) is False
    assert host.messages[-1][0] == "Error: [440] LookupError: no such window"


class MethodList(Control):
    """A combo box whose List is a method rather than a list."""

    def __init__(self, items):
        super().__init__(items=items)
        self._items = list(items)
        del self.List

    def List(self, index):  # noqa: N802 - the control's member name
        return self._items[index]


@pytest.mark.parametrize("make", [lambda items: Control(items=items), MethodList])
def test_combo_entry_is_found_through_list_by_index(helper, make):
    combo = make(["Lima", "MADRID"])
    helper.ElementoCombo(combo, "madrid")
    assert combo.ListIndex == 1
    helper.ElementoCombo(combo, "Quito")
    assert combo.ListIndex == -1


def test_gradient_paints_on_a_python_form_and_returns_the_colours(helper):
    class Form:
        Height, Width = 630, 200

        def __init__(self):
            self.lines = []

        def Line(self, *args):  # noqa: N802
            self.lines.append(args)

    form = Form()
    target, red, green, blue = wendro.Ref(form), wendro.Ref(255), wendro.Ref(128), wendro.Ref(0)
    helper.Gradiente(target, red, green, blue)
    assert (red.value, green.value, blue.value) == (3, 0, 0)
    assert target.value is form
    assert len(form.lines) == 63
    assert form.lines[0] == (38, 0, 0, 200, 10, 255 + 128 * 256)


def test_explosion_draws_through_the_hosts_drawing_services(host):
    drawn = []
    host.get_window_rect = lambda window: (100, 50, 500, 250) if window == 7 else None
    host.get_dc = lambda window: 1
    host.create_solid_brush = lambda colour: 2
    host.select_object = lambda dc, obj: 3
    host.rectangle = lambda dc, *corners: drawn.append(corners)
    host.release_dc = host.delete_object = lambda *args: True
    wendro.create("CMPG").Explosion(7, 4, 255)
    assert drawn == [(250, 125, 350, 175), (200, 100, 400, 200), (150, 75, 450, 225), (100, 50, 500, 250)]


def test_a_failing_drawing_request_is_a_failure_not_a_crash(host, monkeypatch):
    unraisable = []
    monkeypatch.setattr("sys.unraisablehook", unraisable.append)
    drawn = []
    host.get_window_rect = lambda window: (0, 0, 40, 20)
    host.get_dc = lambda window: 1
    host.create_solid_brush = lambda colour: 2
    host.rectangle = lambda dc, *corners: drawn.append(corners)
    host.select_object = lambda dc, obj: 3

    def refuse(*args):
        raise RuntimeError("the screen went away")

    # Called while the drawing resources are released, where nothing may throw.
    host.release_dc = host.delete_object = refuse
    wendro.create("CMPG").Implosion(1, 2, 0)
    assert drawn == [(0, 0, 40, 20), (10, 5, 30, 15)]
    assert [type(u.exc_value) for u in unraisable] == [RuntimeError] * 2


def test_display_error_shows_the_hosts_recorded_error(host):
    host.get_recorded_error = lambda: (53, "File not found")
    wendro.create("CMPG").DisplayError(0, "", "", "")
    assert host.messages == [("Error: [53] File not found", 16, 0, "Wendro")]


def test_settings_go_to_the_hosts_store(helper, host):
    assert helper.NuevoItem("App", "Main", "Colour", "blue") is True
    assert host.settings == {("App", "Main", "Colour"): "blue"}
    assert helper.LeerItem("App", "Main", "Colour") == "blue"
    assert helper.LeerItem("App", "Main", "Size", " x ") == "x"  # the optional default
    assert helper.LeerItem("App", "Main", "Size", wendro.Missing) == ""  # left out
    assert helper.BorrarItem("App", "Main") is True
    assert helper.LeerItem("App", "Main", "Colour") == ""


def test_ini_members_on_a_temporary_file(helper, tmp_path):
    ini = str(tmp_path / "app.ini")
    section, key = wendro.Ref("Main"), wendro.Ref("Colour")
    assert helper.WriteINI(ini, section, key, "blue") is True
    assert helper.ReadINI(ini, "Main", "Colour") == "blue"
    assert helper.ReadINI(ini, "Main", "Missing") == ""
    assert helper.WriteSectionINI(ini, "Size=3", "Other") is True
    text = (tmp_path / "app.ini").read_text(encoding="cp1252")
    assert "[Other]" in text and ";Size=3" in text  # the section's data follows a ';'
    assert helper.ReadINI(ini, "Main", "Colour") == "blue"


@pytest.mark.parametrize(
    "value",
    [
        wendro.Empty,
        True,
        7,
        -40000,
        2.5,
        Decimal("12.3456"),
        datetime.datetime(2024, 1, 2, 3, 4, 5),
        "Größe",
    ],
)
def test_values_come_back_unchanged_from_a_by_reference_argument(helper, tmp_path, value):
    section = wendro.Ref(value)  # any value, written back as the member left it
    helper.WriteINI(str(tmp_path / "kinds.ini"), section, "key", "v")
    assert section.value == value
    assert type(section.value) is type(value)


@pytest.mark.parametrize(
    "value, sql",
    [(wendro.Empty, "Null"), (wendro.Null, "Null"), (True, ""), ("O'Brien", "'O''Brien'"), (3.5, "3.5")],
)
def test_verify_value_sees_the_kind_of_each_python_value(helper, value, sql):
    assert helper.VerifyValue(value) == sql


def test_filters_fail_back_to_python_on_a_control_without_the_member(helper):
    with pytest.raises(wendro.MemberError) as caught:
        helper.SoloFecha(object(), wendro.Ref(ord("1")))
    assert caught.value.number == 438 and "Text" in caught.value.description


def test_wrong_number_of_arguments(helper):
    with pytest.raises(wendro.AutomationError) as caught:
        helper.SQLQuote()
    assert (caught.value.number, caught.value.where) == (450, "CMPG.SQLQuote")

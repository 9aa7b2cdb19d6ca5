// PythonHost: each service is one Serve() call naming the Python method, the
// conversion of its answer and the fallback host's service (the forwarding
// host's) to go on to.
#include "python_host.h"

#include "errors.h"
#include "value_bridge.h"
#include "wendro/locale.h"

namespace wendro::python {
namespace {

// The two masks cover separate bits of a message style. Bits outside both never reach the Python
// method, but the fallback host still gets the style whole.
constexpr int32_t kIconMask = 0x70;
constexpr int32_t kButtonMask = 0x0F;

// Raises through Raise and does not return, so a converter can carry on after its check as if the
// answer had the right type. It runs Python code for the repr, so the GIL must be held, as it is
// inside Serve.
[[noreturn]] void Refuse(py::handle answer, const char* service, const char* expected) {
  Raise(PyExc_TypeError, std::string("wendro host: ") + service + "() returned " +
                             py::repr(answer).cast<std::string>() + "; it must return " + expected);
}

// Gives Serve a converter that returns nothing, matching the void fallbacks. Whatever the method
// returns is dropped without a check.
void Ignore(py::handle, const char*) {}

// Arguments go to Python as they are, texts code unit for code unit.
py::str Arg(const Text& text) {
  return ToPyStr(text);
}
// Passes numbers and handles through for pybind11 to convert in the call. For a Text the plain
// overload above is the better match, so texts go through ToPyStr instead.
template <class T>
T Arg(T value) {
  return value;
}

// None has to be tested before the truth value, because Python itself counts None as false. A
// negative result means that the answer's own truth test raised, and that exception is passed on
// instead of being read as true.
bool Succeeded(py::handle answer, const char*) {
  if (answer.is_none()) return true;
  int truth = PyObject_IsTrue(answer.ptr());
  if (truth < 0) throw py::error_already_set();
  return truth == 1;
}

// A bool is an int subclass in Python, so it is refused by name; otherwise True would pass as the
// handle or coordinate 1. For an integer T a fractional answer is cut toward zero, so 2.9 gives 2,
// and a value outside the range of T fails in the cast.
template <class T>
T Number(py::handle answer, const char* service) {
  if (!PyNumber_Check(answer.ptr()) || PyBool_Check(answer.ptr())) {
    Refuse(answer, service, "a number");
  }
  auto number = py::reinterpret_borrow<py::object>(answer);
  if constexpr (std::is_floating_point_v<T>) {
    return py::float_(number).cast<T>();
  } else {
    return py::int_(number).cast<T>();
  }
}

// Only None has a default here. Other answers go through Number, so a method that returns True is
// refused and not taken as button 1.
int32_t Button(py::handle answer, const char* service) {
  return answer.is_none() ? kResultOk : Number<int32_t>(answer, service);
}

// Takes no other type in place of a str: a number or bytes is refused, not turned into text. An
// empty str is a text, distinct from None.
std::optional<Text> OptionalText(py::handle answer, const char* service) {
  if (answer.is_none()) return std::nullopt;
  if (!PyUnicode_Check(answer.ptr())) Refuse(answer, service, "a str or None");
  return ToText(answer);
}

// Borrows the datetime conversion of ToValue and then checks the kind, since ToValue accepts many
// other types. Microseconds and tzinfo are not read, so an aware datetime counts by its own
// wall-clock fields.
Date LocalDate(py::handle answer, const char* service) {
  Value value = ToValue(answer, Where{nullptr, u"clock"});
  if (value.Kind() != ValueKind::Date) Refuse(answer, service, "a datetime.datetime");
  return value.AsDate();
}

// A missing locale attribute and one set to None both give the fallback host's locale. This runs
// inside the constructor, so a wrong type or an unknown name means that no PythonHost comes into
// being.
std::shared_ptr<const Locale> LocaleOf(const py::object& target,
                                       std::shared_ptr<const Locale> fallback) {
  py::object name = py::getattr(target, "locale", py::none());
  if (name.is_none()) return fallback;
  if (!PyUnicode_Check(name.ptr())) {
    Raise(PyExc_TypeError, "wendro.set_host: the host's locale must be a str such as 'en_US'");
  }
  std::string text = name.cast<std::string>();
  std::shared_ptr<const Locale> locale = Locale::FromName(text);
  if (!locale) {
    Raise(PyExc_ValueError, "wendro.set_host: ICU knows no locale named '" + text +
                                "'; give a name such as 'en_US' or 'de_DE'");
  }
  return locale;
}

}  // namespace

// The order matters: the base comes first so that its GetLocale has a fallback host to ask, and
// target_ is declared before locale_ because LocaleOf reads it. The constructor does not take the
// GIL, so the caller must hold it. The locale is read only here; a later change of obj.locale has
// no effect.
PythonHost::PythonHost(py::object target, std::shared_ptr<Host> fallback)
    : ForwardingHost(std::move(fallback)),
      target_(std::move(target)),
      locale_(LocaleOf(target_.get(), ForwardingHost::GetLocale())) {}

// Looks the name up again at each request, so a method added to the object later, or set to None
// to switch it off, counts from the next request on. The caller must hold the GIL.
std::optional<py::object> PythonHost::Method(const char* name) const {
  py::object method = py::getattr(target_.get(), name, py::none());
  if (method.is_none()) return std::nullopt;
  return method;
}

// The GIL is taken before anything else and outlives the method, the arguments and the answer,
// which are all released inside the lambda. The conversion runs inside CallPython too, so a
// refused answer takes the same way out as an exception in the method. The fallback also runs with
// the GIL held.
template <class Convert, class Fallback, class... Args>
auto PythonHost::Serve(const char* name, Convert convert, Fallback fallback,
                       const Args&... args) const {
  py::gil_scoped_acquire gil;
  // The return type is spelled out because the lambda has two return statements; the converter's
  // result only has to convert to what the fallback returns, and both may be void.
  return CallPython([&]() -> decltype(fallback()) {
    std::optional<py::object> method = Method(name);
    if (!method) return fallback();
    return convert((*method)(Arg(args)...), name);
  });
}

// Catches only PythonCallbackError; any other exception, such as one of the fallback host's own,
// still leaves this function.
template <class Result, class Convert, class Fallback, class... Args>
Result PythonHost::ServeOrFail(const char* name, Result failure, Convert convert, Fallback fallback,
                               const Args&... args) const {
  try {
    return Serve(name, convert, fallback, args...);
  } catch (const PythonCallbackError& e) {
    // The GIL that Serve took was given up as the exception left it, so it is taken again. Restore
    // must come before the report, because PyErr_WriteUnraisable reports the exception that is
    // currently set and then clears it.
    py::gil_scoped_acquire gil;
    e.Restore();
    PyErr_WriteUnraisable(py::str(std::string("wendro host: ") + name + "()").ptr());
    return failure;
  }
}

// Python gets the style in two parts: 0x34 arrives as icon 0x30 and buttons 0x04.
int32_t PythonHost::ShowMessage(const Text& text, int32_t style, const Text& caption) {
  return Serve(
      "message", Button, [&] { return ForwardingHost::ShowMessage(text, style, caption); }, text,
      style & kIconMask, style & kButtonMask, caption);
}

void PythonHost::ProcessEvents() {
  Serve("process_events", Ignore, [&] { ForwardingHost::ProcessEvents(); });
}

void PythonHost::Beep() {
  Serve("beep", Ignore, [&] { ForwardingHost::Beep(); });
}

// The value is stored before the call, so GetMousePointer gives the new one even while
// mouse_pointer() runs or after it has raised.
void PythonHost::SetMousePointer(int16_t pointer) {
  pointer_ = pointer;
  Serve(
      "mouse_pointer", Ignore, [&] { ForwardingHost::SetMousePointer(pointer); }, pointer);
}

// Only looks whether the object has mouse_pointer and does not call it, since calling it would set
// the pointer. Without that method the fallback host keeps the value, and pointer_ is not used.
int16_t PythonHost::GetMousePointer() const {
  py::gil_scoped_acquire gil;
  return Method("mouse_pointer") ? pointer_ : ForwardingHost::GetMousePointer();
}

double PythonHost::ScreenWidth() const {
  return Serve("screen_width", Number<double>, [&] { return ForwardingHost::ScreenWidth(); });
}

double PythonHost::ScreenHeight() const {
  return Serve("screen_height", Number<double>, [&] { return ForwardingHost::ScreenHeight(); });
}

// rect is assigned only after all four corners have converted. After None, a wrong answer or an
// exception in the method it still holds what the caller put there.
bool PythonHost::GetWindowRect(WindowHandle window, Rect& rect) {
  auto read = [&](py::handle answer, const char* service) {
    if (answer.is_none()) return false;
    if (!PySequence_Check(answer.ptr()) || py::len(answer) != 4) {
      Refuse(answer, service, "(left, top, right, bottom) or None");
    }
    py::sequence corners = py::reinterpret_borrow<py::sequence>(answer);
    rect = Rect{Number<int32_t>(corners[0], service), Number<int32_t>(corners[1], service),
                Number<int32_t>(corners[2], service), Number<int32_t>(corners[3], service)};
    return true;
  };
  return ServeOrFail(
      "get_window_rect", false, read, [&] { return ForwardingHost::GetWindowRect(window, rect); },
      window);
}

// Here None is no success: Number refuses it, so get_dc must return a handle. The same holds for
// create_solid_brush and select_object.
DeviceContext PythonHost::GetDC(WindowHandle window) {
  return ServeOrFail(
      "get_dc", DeviceContext{0}, Number<DeviceContext>,
      [&] { return ForwardingHost::GetDC(window); }, window);
}

bool PythonHost::ReleaseDC(WindowHandle window, DeviceContext dc) {
  return ServeOrFail(
      "release_dc", false, Succeeded, [&] { return ForwardingHost::ReleaseDC(window, dc); }, window,
      dc);
}

GdiObject PythonHost::CreateSolidBrush(int32_t colour) {
  return ServeOrFail(
      "create_solid_brush", GdiObject{0}, Number<GdiObject>,
      [&] { return ForwardingHost::CreateSolidBrush(colour); }, colour);
}

GdiObject PythonHost::SelectObject(DeviceContext dc, GdiObject object) {
  return ServeOrFail(
      "select_object", GdiObject{0}, Number<GdiObject>,
      [&] { return ForwardingHost::SelectObject(dc, object); }, dc, object);
}

bool PythonHost::Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) {
  return ServeOrFail(
      "rectangle", false, Succeeded,
      [&] { return ForwardingHost::Rectangle(dc, left, top, right, bottom); }, dc, left, top, right,
      bottom);
}

bool PythonHost::DeleteObject(GdiObject object) {
  return ServeOrFail(
      "delete_object", false, Succeeded, [&] { return ForwardingHost::DeleteObject(object); },
      object);
}

Date PythonHost::Now() {
  return Serve("clock", LocalDate, [&] { return ForwardingHost::Now(); });
}

double PythonHost::SteadySeconds() {
  return Serve("steady_clock", Number<double>, [&] { return ForwardingHost::SteadySeconds(); });
}

void PythonHost::Sleep(double seconds) {
  Serve(
      "sleep", Ignore, [&] { ForwardingHost::Sleep(seconds); }, seconds);
}

// Goes through Serve, so an exception in get_setting reaches the caller, while SaveSetting and
// DeleteSetting turn one into false.
std::optional<Text> PythonHost::GetSetting(const Text& application, const Text& section,
                                           const Text& key) {
  return Serve(
      "get_setting", OptionalText,
      [&] { return ForwardingHost::GetSetting(application, section, key); }, application, section,
      key);
}

bool PythonHost::SaveSetting(const Text& application, const Text& section, const Text& key,
                             const Text& value) {
  return ServeOrFail(
      "save_setting", false, Succeeded,
      [&] { return ForwardingHost::SaveSetting(application, section, key, value); }, application,
      section, key, value);
}

bool PythonHost::DeleteSetting(const Text& application, const Text& section) {
  return ServeOrFail(
      "delete_setting", false, Succeeded,
      [&] { return ForwardingHost::DeleteSetting(application, section); }, application, section);
}

Host::ProfileRead PythonHost::GetPrivateProfileString(const Text& section, const Text& key,
                                                      const Text& file) {
  // False is compared by identity, so 0 does not stand for it and is refused by OptionalText. None
  // gives a readable file without the key, and an empty str gives a key that is there with an
  // empty text.
  auto read = [](py::handle answer, const char* service) {
    if (answer.ptr() == Py_False) return ProfileRead{};
    return ProfileRead{true, OptionalText(answer, service)};
  };
  return ServeOrFail(
      "get_private_profile_string", ProfileRead{}, read,
      [&] { return ForwardingHost::GetPrivateProfileString(section, key, file); }, section, key,
      file);
}

bool PythonHost::WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                           const Text& file) {
  return ServeOrFail(
      "write_private_profile_string", false, Succeeded,
      [&] { return ForwardingHost::WritePrivateProfileString(section, key, value, file); }, section,
      key, value, file);
}

// data is passed on by its length as one str, so null characters inside it reach Python as they
// are.
bool PythonHost::WritePrivateProfileSection(const Text& section, const Text& data,
                                            const Text& file) {
  return ServeOrFail(
      "write_private_profile_section", false, Succeeded,
      [&] { return ForwardingHost::WritePrivateProfileSection(section, data, file); }, section,
      data, file);
}

RecordedError PythonHost::GetRecordedError() const {
  // A description of None becomes an empty text, so (11, None) reads as error 11 without a
  // description. None for the whole answer gives a default RecordedError.
  auto read = [](py::handle answer, const char* service) {
    if (answer.is_none()) return RecordedError{};
    if (!PySequence_Check(answer.ptr()) || py::len(answer) != 2) {
      Refuse(answer, service, "(number, description) or None");
    }
    py::sequence pair = py::reinterpret_borrow<py::sequence>(answer);
    return RecordedError{Number<int32_t>(pair[0], service),
                         OptionalText(pair[1], service).value_or(Text())};
  };
  return Serve("get_recorded_error", read, [&] { return ForwardingHost::GetRecordedError(); });
}

// Nothing is kept here, unlike the mouse pointer. An object that has set_recorded_error needs
// get_recorded_error as well, because without it the reading goes to the fallback host, which was
// not told of the error.
void PythonHost::SetRecordedError(RecordedError error) {
  Serve(
      "set_recorded_error", Ignore, [&] { ForwardingHost::SetRecordedError(error); }, error.number,
      error.description);
}

}  // namespace wendro::python

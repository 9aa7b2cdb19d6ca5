// The conversions of value_bridge.h. Python's own types (decimal, datetime)
// are reached through their Python interface, looked up once at import.
#include "value_bridge.h"

#include <bit>
#include <cstring>
#include <limits>

#include "errors.h"
#include "python_object.h"

namespace wendro::python {
namespace {

// Owned by the module's namespace or by imported modules, which outlive
// every call.
py::handle empty_instance, null_instance, missing_instance;
// These handles do not count references and are null until RegisterValues has run, so no
// conversion may come before it.
py::handle decimal_type, datetime_type, date_type;

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Picks the narrowest kind that holds the number: 32767 becomes a 16-bit integer, 32768 a 32-bit
// one, and 2147483648 is refused. A number too big even for long long sets overflow and ends in
// the same error.
Value IntegerValue(py::handle object, const Where& where) {
  int overflow = 0;
  long long n = PyLong_AsLongLongAndOverflow(object.ptr(), &overflow);
  // -1 is also a valid number, so only a pending Python exception tells a failure from it.
  if (n == -1 && PyErr_Occurred()) throw py::error_already_set();
  if (overflow == 0 && n >= std::numeric_limits<int16_t>::min() &&
      n <= std::numeric_limits<int16_t>::max()) {
    return Value(static_cast<int16_t>(n));
  }
  if (overflow == 0 && n >= std::numeric_limits<int32_t>::min() &&
      n <= std::numeric_limits<int32_t>::max()) {
    return Value(static_cast<int32_t>(n));
  }
  Raise(PyExc_OverflowError,
        where.Describe() + ": " + py::str(object).cast<std::string>() +
            " does not fit in a 32-bit integer; pass a float or a decimal.Decimal instead");
}

// A currency counts ten-thousandths. Decimal("1.23455") scales to 12345.5 and rounds to the even
// 12346, while 1.23445 gives 12344. A NaN or an infinity has no integer value and fails in the int
// conversion.
Value CurrencyValue(py::handle object, const Where& where) {
  py::object ticks =
      object.attr("scaleb")(4).attr("to_integral_value")(py::arg("rounding") = "ROUND_HALF_EVEN");
  int overflow = 0;
  long long n = PyLong_AsLongLongAndOverflow(py::int_(ticks).ptr(), &overflow);
  if (overflow != 0) {
    Raise(PyExc_OverflowError, where.Describe() + ": " + py::str(object).cast<std::string>() +
                                   " is outside the currency range (about 9.2e14 either way)");
  }
  return Value(Currency{n});
}

// with_time is false for a plain date, which has no hour, minute or second to read. Python dates
// start at year 1, so the years 1 to 99 have to be refused here.
Value DateValue(py::handle object, bool with_time, const Where& where) {
  DateParts parts;
  parts.year = object.attr("year").cast<int>();
  parts.month = object.attr("month").cast<int>();
  parts.day = object.attr("day").cast<int>();
  if (with_time) {
    parts.hour = object.attr("hour").cast<int>();
    parts.minute = object.attr("minute").cast<int>();
    parts.second = object.attr("second").cast<int>();
  }
  if (parts.year < 100) {
    Raise(PyExc_OverflowError, where.Describe() + ": " + py::str(object).cast<std::string>() +
                                   " is before the year 100, the first a date can hold");
  }
  return Value(MakeDate(parts));
}

// item counts from 0. In nested lists the inner index replaces the outer one, so a bad value in
// [[1, bad]] is reported as item 1.
Value ArrayValue(py::handle object, const Where& where) {
  ValueArray array;
  Where inner = where;
  for (py::handle item : object) {
    inner.item = static_cast<int>(array.items.size());
    array.items.push_back(ToValue(item, inner));
  }
  return Value(std::move(array));
}

py::object DatePython(Date date) {
  DateParts p = ToParts(date);
  return datetime_type(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

// Scales in decimal arithmetic without passing through a float: 12346 ticks give
// Decimal("1.2346").
py::object CurrencyPython(Currency c) {
  return decimal_type(c.ticks).attr("scaleb")(-4);
}

// A Python object that was wrapped for the library comes back as the very same object, so identity
// survives the round trip. Other objects get a new ObjectHandle each time.
py::object ObjectPython(const ObjectRef& ref) {
  if (!ref) return py::none();
  if (auto* host_object = dynamic_cast<PythonObject*>(ref.get())) return host_object->Target();
  return py::cast(ObjectHandle{ref});
}

// Builds a new list, so changing it in Python leaves the library's array alone. An array that came
// from a tuple also comes back as a list.
py::object ArrayPython(const ValueArray& array) {
  py::list list;
  for (const Value& item : array.items) list.append(ToPython(item));
  return list;
}

// The Python type gets no constructor, and ToValue recognises the marker by identity. The module
// attribute holds the reference that keeps the returned handle valid after the local instance is
// gone.
template <class Marker>
py::handle RegisterSingleton(py::module_& module, const char* type_name, const char* name) {
  std::string repr = std::string("wendro.") + name;
  py::class_<Marker>(module, type_name)
      .def("__repr__", [repr](const Marker&) { return repr; })
      .def("__bool__", [](const Marker&) { return false; });
  py::object instance = py::cast(Marker{});
  module.attr(name) = instance;
  return instance;
}

}  // namespace

// Arguments count from 1 and items from 0, so 0 means no argument and a negative item means none.
// A bad third element in the second argument ends in ", argument 2, item 2".
std::string Where::Describe() const {
  std::string text = object ? ToUtf8(object->ClassName()) : std::string("wendro");
  if (!member.empty()) text += "." + ToUtf8(member);
  if (argument > 0) text += ", argument " + std::to_string(argument);
  if (item >= 0) text += ", item " + std::to_string(item);
  return text;
}

// The order of the tests carries meaning. None is a null object reference and not Empty, and a
// type that is a subclass of another must be tested before it. The caller must hold the GIL.
Value ToValue(py::handle object, const Where& where) {
  if (object.is_none()) return Value(ObjectRef());
  if (object.is(empty_instance)) return Value();
  if (object.is(null_instance)) return Value::Null();
  if (object.is(missing_instance)) return Value::Missing();
  // Must precede the integer test, since bool is a subclass of int and True would become 1.
  if (PyBool_Check(object.ptr())) return Value(object.ptr() == Py_True);
  if (PyLong_Check(object.ptr())) return IntegerValue(object, where);
  if (PyFloat_Check(object.ptr())) return Value(PyFloat_AS_DOUBLE(object.ptr()));
  if (PyUnicode_Check(object.ptr())) return Value(ToText(object));
  if (py::isinstance(object, decimal_type)) return CurrencyValue(object, where);
  // Must precede the date test, since datetime is a subclass of date and would lose its time of
  // day.
  if (py::isinstance(object, datetime_type)) return DateValue(object, true, where);
  if (py::isinstance(object, date_type)) return DateValue(object, false, where);
  if (PyList_Check(object.ptr()) || PyTuple_Check(object.ptr())) return ArrayValue(object, where);
  if (py::isinstance<ObjectHandle>(object)) return Value(object.cast<const ObjectHandle&>().ref);
  // Converts what the box holds at this moment; nothing is written back to it here.
  if (py::isinstance<RefBox>(object)) return ToValue(object.cast<const RefBox&>().value, where);
  // Whatever is left, a dict for instance, is wrapped and not refused, and the library reaches its
  // attributes by name.
  return Value(
      ObjectRef(std::make_shared<PythonObject>(py::reinterpret_borrow<py::object>(object))));
}

py::object ToPython(const Value& value) {
  switch (value.Kind()) {
    case ValueKind::Empty:
      return py::reinterpret_borrow<py::object>(empty_instance);
    case ValueKind::Null:
      return py::reinterpret_borrow<py::object>(null_instance);
    case ValueKind::Boolean:
      return py::bool_(value.AsBoolean());
    case ValueKind::Integer16:
      return py::int_(value.AsInteger16());
    case ValueKind::Integer32:
      return py::int_(value.AsInteger32());
    case ValueKind::Single:
      return py::float_(value.AsSingle());
    case ValueKind::Double:
      return py::float_(value.AsDouble());
    case ValueKind::Currency:
      return CurrencyPython(value.AsCurrency());
    case ValueKind::Date:
      return DatePython(value.AsDate());
    case ValueKind::Text:
      return ToPyStr(value.AsText());
    case ValueKind::Object:
      return ObjectPython(value.AsObject());
    case ValueKind::Error:
      // Missing is stored as a value of the Error kind, so it must be told apart first. Other
      // errors become plain integers and would convert back as integers.
      if (value.IsMissing()) return py::reinterpret_borrow<py::object>(missing_instance);
      return py::int_(value.AsError().scode);
    case ValueKind::Array:
      return ArrayPython(value.AsArray());
  }
  Raise(PyExc_TypeError, "wendro: a value of an unknown kind");
}

// Naming the byte order keeps Python from putting a byte order mark in front, and it matches
// memory, so the bytes can be copied straight into the text. With surrogatepass a lone surrogate
// is kept and does not fail; a character beyond U+FFFF takes two units.
Text ToText(py::handle str) {
  auto bytes = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(
      str.ptr(), kLittleEndian ? "utf-16-le" : "utf-16-be", "surrogatepass"));
  if (!bytes) throw py::error_already_set();
  Text text(static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr())) / 2, u'\0');
  std::memcpy(text.data(), PyBytes_AS_STRING(bytes.ptr()), text.size() * 2);
  return text;
}

// A byte order other than 0 tells Python not to look for a mark, so a leading U+FEFF stays in the
// str as a character.
py::str ToPyStr(TextView text) {
  int byte_order = kLittleEndian ? -1 : 1;
  auto str = py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF16(
      reinterpret_cast<const char*>(text.data()), static_cast<Py_ssize_t>(text.size() * 2),
      "surrogatepass", &byte_order));
  if (!str) throw py::error_already_set();
  return str;
}

// Must run at import, before any conversion. release() gives up ownership without dropping the
// reference, so the three types stay alive, and no destructor touches them after the interpreter
// has ended.
void RegisterValues(py::module_& module) {
  empty_instance = RegisterSingleton<EmptyMarker>(module, "EmptyType", "Empty");
  null_instance = RegisterSingleton<NullMarker>(module, "NullType", "Null");
  missing_instance = RegisterSingleton<MissingMarker>(module, "MissingType", "Missing");
  decimal_type = py::object(py::module_::import("decimal").attr("Decimal")).release();
  py::module_ datetime = py::module_::import("datetime");
  datetime_type = py::object(datetime.attr("datetime")).release();
  date_type = py::object(datetime.attr("date")).release();
}

}  // namespace wendro::python

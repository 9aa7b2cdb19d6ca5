// PythonObject: members by name over Python's attribute protocol. Every
// entry point takes the GIL, since the library calls in from C++.
#include "python_object.h"

#include "errors.h"
#include "value_bridge.h"

namespace wendro::python {
namespace {

// The attribute names of an object, as dir() lists them.
py::list NamesOf(py::handle object) {
  // PyObject_Dir returns a new reference, hence the steal, and null when the object's __dir__
  // raises.
  auto names = py::reinterpret_steal<py::list>(PyObject_Dir(object.ptr()));
  if (!names) throw py::error_already_set();
  return names;
}

// Converts by value: an array becomes a new list, so what the Python method does to that list does
// not come back into args.
py::tuple Arguments(std::span<Value> args) {
  py::tuple tuple(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) tuple[i] = ToPython(args[i]);
  return tuple;
}

}  // namespace

Text PythonObject::ClassName() const {
  py::gil_scoped_acquire gil;
  return CallPython([&] { return ToText(py::type::of(Target()).attr("__name__")); });
}

// The exact test uses hasattr, so it also finds names that __getattr__ supplies and dir() does not
// list. The second pass ignores case for ASCII letters only and takes the first match in the
// sorted dir(): with Foo and foo present, FOO finds Foo.
std::optional<std::string> PythonObject::FindName(TextView member) const {
  std::string name = ToUtf8(member);
  if (py::hasattr(Target(), name.c_str())) return name;
  for (py::handle candidate : NamesOf(Target())) {
    std::string text = candidate.cast<std::string>();
    if (EqualsAsciiNoCase(FromUtf8(text), member)) return text;
  }
  return std::nullopt;
}

py::object PythonObject::Member(TextView member) const {
  std::optional<std::string> name = FindName(member);
  if (!name) {
    throw AutomationError(ErrorNumber::MemberNotSupported,
                          u"Object doesn't support this property or method: the Python " +
                              ClassName() + u" has no attribute '" + Text(member) + u"'");
  }
  return Target().attr(name->c_str());
}

Value PythonObject::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  py::gil_scoped_acquire gil;
  return CallPython(
      [&] { return kind == InvokeKind::Let ? Let(member, args) : Read(member, args); });
}

// The new value is the last argument and an index comes before it, so Name(3) = v arrives as {3,
// v}.
Value PythonObject::Let(TextView member, std::span<Value> args) {
  if (args.empty()) throw AutomationError(ErrorNumber::WrongArgumentCount);
  py::object value = ToPython(args.back());
  if (args.size() == 1) {
    // A name that is not found is set as spelled by the caller, so an assignment can create an
    // attribute.
    std::string name = FindName(member).value_or(ToUtf8(member));
    py::setattr(Target(), name.c_str(), value);
  } else if (args.size() == 2) {
    // The member must already exist here, or Member throws. The index is handed over unchanged,
    // with no shift between 1-based and 0-based counting.
    Member(member)[ToPython(args[0])] = value;
  } else {
    throw AutomationError(ErrorNumber::WrongArgumentCount);
  }
  return Value();
}

// Callability is tested first, so arguments go to a call whenever one is possible. A None returned
// by a call becomes Empty, but an attribute that holds None goes through ToValue and becomes a
// null object reference.
Value PythonObject::Read(TextView member, std::span<Value> args) {
  py::object attribute = Member(member);
  Where where{this, member};
  if (PyCallable_Check(attribute.ptr())) {
    py::object result = attribute(*Arguments(args));
    return result.is_none() ? Value() : ToValue(result, where);
  }
  if (args.empty()) return ToValue(attribute, where);
  if (args.size() == 1) return ToValue(attribute[ToPython(args[0])], where);
  throw AutomationError(ErrorNumber::WrongArgumentCount);
}

std::vector<Text> PythonObject::MemberNames() const {
  py::gil_scoped_acquire gil;
  return CallPython([&] {
    std::vector<Text> names;
    for (py::handle name : NamesOf(Target())) {
      std::string text = name.cast<std::string>();
      // Names with a leading underscore are only left out of the list; FindName still reaches
      // them.
      if (!text.starts_with('_')) names.push_back(FromUtf8(text));
    }
    return names;
  });
}

// Fetches the attribute without calling it, though a Python property's getter does run.
MemberKind PythonObject::KindOf(TextView member) const {
  py::gil_scoped_acquire gil;
  return CallPython([&] {
    std::optional<std::string> name = FindName(member);
    if (!name) return MemberKind::Unknown;
    return PyCallable_Check(Target().attr(name->c_str()).ptr()) ? MemberKind::Method
                                                                : MemberKind::Property;
  });
}

}  // namespace wendro::python

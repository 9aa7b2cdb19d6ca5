// The wrapper classes. Each library call runs with the GIL held, so a
// callback into Python (a host object, the host, an event) needs no thread
// switch.
#include "object_wrapper.h"

#include <functional>

#include "errors.h"
#include "events.h"
#include "value_bridge.h"
#include "wendro/locale.h"

namespace wendro::python {
namespace {

// A method of a library object, bound to it.
struct MethodHandle {
  // Shares ownership, so a method stored in a variable still works after the last wrapper of its
  // object has been dropped.
  ObjectRef ref;
  Text name;
};

// Python and its tools probe objects for names such as __deepcopy__ or _repr_html_; these are
// answered with AttributeError without asking the library, which might otherwise run a member.
bool IsPrivateName(const std::string& name) {
  return name.starts_with('_');
}

// Invokes a member; a failure names the member.
Value Invoke(const ObjectRef& ref, TextView name, InvokeKind kind, std::span<Value> args) {
  // args is passed on as a writable span: the member may change the values, and the caller reads
  // them back from its own storage afterwards.
  try {
    return ref->Invoke(name, kind, args);
  } catch (const AutomationError& e) {
    RaiseAutomationError(e, Where{ref.get(), name}.Describe());
  }
}

// Converts the arguments, calls the member, then copies by-reference results back. values keeps
// one entry per Python argument in the same order, which the copying back relies on.
py::object CallMember(const ObjectRef& ref, TextView name, const py::args& args) {
  std::vector<Value> values;
  values.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Positions in error texts count from 1, so the first argument, i = 0, is reported as argument
    // 1.
    values.push_back(ToValue(args[i], Where{ref.get(), name, static_cast<int>(i) + 1}));
  }
  Value result = Invoke(ref, name, InvokeKind::Call, values);
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only arguments wrapped in Ref receive what the member left; changes to others are dropped.
    // When the call fails this loop is not reached, and each Ref keeps its old value.
    if (py::isinstance<RefBox>(args[i])) args[i].cast<RefBox&>().value = ToPython(values[i]);
  }
  return ToPython(result);
}

// Python calls __getattr__ only after the normal lookup has failed, so connect and class_name
// always mean the wrapper's own attributes, even if the library object has members of those names.
py::object GetAttribute(const ObjectHandle& self, const std::string& attribute) {
  if (IsPrivateName(attribute)) throw py::attribute_error(attribute);
  Text name = FromUtf8(attribute);
  switch (self.ref->KindOf(name)) {
    case MemberKind::Method:
      // Nothing is called yet: the member runs when Python applies the parentheses to the returned
      // handle.
      return py::cast(MethodHandle{self.ref, name});
    case MemberKind::Property:
      return ToPython(Invoke(self.ref, name, InvokeKind::Get, {}));
    case MemberKind::Unknown:
      break;
  }
  Value value;
  try {
    // An object that cannot tell the kind of a name is asked by reading it as a property. This
    // calls the object directly and not through the Invoke helper, which would turn the error into
    // a Python exception before its number could be examined.
    value = self.ref->Invoke(name, InvokeKind::Get, {});
  } catch (const AutomationError& e) {
    // A wrong argument count means that the name exists but wants arguments, so it is handed out
    // as a method. Other failures are raised; 438 arrives as an AttributeError, which makes
    // hasattr() return False.
    if (e.Code() != ErrorNumber::WrongArgumentCount) {
      RaiseAutomationError(e, Where{self.ref.get(), name}.Describe());
    }
    return py::cast(MethodHandle{self.ref, name});
  }
  return ToPython(value);
}

// Unlike __getattr__, this runs for every assignment, so a wrapper never gains Python attributes
// of its own: each name is an event or goes to the library object.
void SetAttribute(const ObjectHandle& self, const std::string& attribute, py::handle value) {
  if (IsPrivateName(attribute)) throw py::attribute_error(attribute);
  Text name = FromUtf8(attribute);
  // Events are tested before the value is converted, since a handler is a Python callable to be
  // connected and not a value for a property.
  if (IsEvent(self.ref, name)) {
    Connect(self.ref, name, value);
    return;
  }
  Value v = ToValue(value, Where{self.ref.get(), name});
  Invoke(self.ref, name, InvokeKind::Let, std::span<Value>(&v, 1));
}

// A 1-based collection (a Count property and an Item method, as CFields has)
// iterates over its items, read once when the iteration starts.
py::iterator Items(const ObjectHandle& self) {
  // Both members must be reported with the right kind, so an object that answers Unknown for them
  // is refused with a TypeError before any member is called.
  if (self.ref->KindOf(u"Count") != MemberKind::Property ||
      self.ref->KindOf(u"Item") != MemberKind::Method) {
    Raise(PyExc_TypeError, "wendro: a " + ToUtf8(self.ref->ClassName()) +
                               " is no collection to iterate over (it has no Count and Item)");
  }
  const int32_t count =
      ToInteger32(Invoke(self.ref, u"Count", InvokeKind::Get, {}), *Locale::Default());
  py::list items;
  for (int32_t i = 1; i <= count; ++i) {
    // A new Value is made for every pass, because Item receives it through a writable span and
    // could change it; the counter itself stays untouched. A count of 3 reads items 1, 2 and 3,
    // and 0 gives an empty iterator.
    Value index(i);
    items.append(
        ToPython(Invoke(self.ref, u"Item", InvokeKind::Call, std::span<Value>(&index, 1))));
  }
  return py::iter(items);
}

std::string Describe(const ObjectHandle& self) {
  return "<wendro.Object " + ToUtf8(self.ref->ClassName()) + ">";
}

void RegisterObject(py::module_& module) {
  py::class_<ObjectHandle>(module, "Object",
                           "A Wendro object: its properties are attributes, its methods "
                           "callable attributes, names matched without regard to case.")
      .def("__getattr__", &GetAttribute)
      .def("__setattr__", &SetAttribute)
      .def("__dir__",
           [](const ObjectHandle& self) {
             py::list names;
             for (const Text& name : self.ref->MemberNames()) names.append(ToPyStr(name));
             return names;
           })
      .def("__repr__", &Describe)
      .def("__iter__", &Items)
      .def("__eq__",
           [](const ObjectHandle& self, py::handle other) {
             // Two wrappers are equal when they share one library object, since the same object
             // can be wrapped more than once; anything that is no wrapper compares unequal.
             // __hash__ uses the same reference, as sets and dicts require of equal keys.
             return py::isinstance<ObjectHandle>(other) &&
                    other.cast<const ObjectHandle&>().ref == self.ref;
           })
      .def("__hash__", [](const ObjectHandle& self) { return std::hash<ObjectRef>()(self.ref); })
      .def(
          "connect",
          [](const ObjectHandle& self, const std::string& event, py::handle handler) {
            Connect(self.ref, FromUtf8(event), handler);
          },
          py::arg("event"), py::arg("handler"),
          "Makes handler (a callable, or None to disconnect) the handler of the event.")
      .def_property_readonly(
          "class_name", [](const ObjectHandle& self) { return ToPyStr(self.ref->ClassName()); },
          "The class the object was created as (\"CTable\").");
}

void RegisterMethod(py::module_& module) {
  py::class_<MethodHandle>(module, "Method", "A method of a Wendro object, bound to it.")
      .def("__call__", [](const MethodHandle& self,
                          const py::args& args) { return CallMember(self.ref, self.name, args); })
      .def("__repr__", [](const MethodHandle& self) {
        return "<wendro.Method " + ToUtf8(self.ref->ClassName()) + "." + ToUtf8(self.name) + ">";
      });
}

void RegisterRef(py::module_& module) {
  // The default value is read from the module while the class is being registered, so module.Empty
  // must already exist; the module's start-up calls RegisterValues before RegisterObjects for this
  // to work.
  py::class_<RefBox>(module, "Ref",
                     "A by-reference argument: after the call, .value holds what the member "
                     "left there.")
      .def(py::init([](py::object value) { return RefBox{std::move(value)}; }),
           py::arg("value") = module.attr("Empty"))
      .def_readwrite("value", &RefBox::value)
      .def("__repr__", [](const RefBox& self) {
        return "wendro.Ref(" + py::repr(self.value).cast<std::string>() + ")";
      });
}

}  // namespace

void RegisterObjects(py::module_& module) {
  RegisterObject(module);
  RegisterMethod(module);
  RegisterRef(module);
}

}  // namespace wendro::python

// The generator's Progress event over CWendro::OnProgress. The handler keeps
// its callable in an OwnedObject, since the generator may outlive the call
// that connected it and releases the handler from C++.
#include "events.h"

#include <memory>

#include "errors.h"
#include "owned_object.h"
#include "wendro/generator.h"

namespace wendro::python {
namespace {

CWendro::ProgressHandler ProgressHandler(py::handle callable) {
  auto owned = std::make_shared<OwnedObject>(py::reinterpret_borrow<py::object>(callable));
  return [owned](int32_t position) {
    py::gil_scoped_acquire gil;
    CallPython([&] { owned->get()(position); });
  };
}

}  // namespace

bool IsEvent(const ObjectRef& object, TextView name) {
  return dynamic_cast<const CWendro*>(object.get()) && EqualsAsciiNoCase(name, u"Progress");
}

void Connect(const ObjectRef& object, TextView name, py::handle handler) {
  if (!IsEvent(object, name)) {
    throw AutomationError(ErrorNumber::MemberNotSupported,
                          object->ClassName() + u" raises no event named '" + Text(name) + u"'");
  }
  if (!handler.is_none() && !PyCallable_Check(handler.ptr())) {
    Raise(PyExc_TypeError, "wendro: the Progress handler must be a callable or None");
  }
  auto& generator = static_cast<CWendro&>(*object);
  generator.OnProgress(handler.is_none() ? nullptr : ProgressHandler(handler));
}

}  // namespace wendro::python

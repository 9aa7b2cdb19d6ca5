// OwnedObject: a reference to a Python object held by a C++ owner.
//
// C++ objects of the library (a generator's event handler, a host, a host
// object stored in a property) may be released by C++ code, with or without
// the GIL held, so the reference is dropped under the GIL. Once the
// interpreter has finalized, the reference is abandoned: the object went
// with it.
#pragma once

#include <pybind11/pybind11.h>

namespace wendro::python {

namespace py = pybind11;

class OwnedObject {
 public:
  explicit OwnedObject(py::object object) : object_(std::move(object)) {}
  ~OwnedObject() {
    if (!Py_IsInitialized()) {
      object_.release();
      return;
    }
    py::gil_scoped_acquire gil;
    object_ = py::object();
  }
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;

  const py::object& get() const { return object_; }

 private:
  py::object object_;
};

}  // namespace wendro::python

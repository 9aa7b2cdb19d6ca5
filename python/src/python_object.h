// PythonObject: any Python object as a host object of the library.
//
// The library reaches host forms and controls only by member name, so a
// Python object serves as one as it is: an attribute is a property, a
// callable attribute is a method. Names match exactly first, then without
// regard to letter case, as late binding always did.
//
//   get  Name      -> obj.Name, or obj.Name() when it is callable
//   get  Name(i)   -> obj.Name(i) when callable, else obj.Name[i]
//   let  Name = v  -> obj.Name = v
//   let  Name(i)=v -> obj.Name[i] = v
//   call Name(a..) -> obj.Name(a..); a result of None is empty, as a
//                     procedure's is
//
// A member the object lacks is error 438; an exception the Python code
// raises comes back to the library as a PythonCallbackError.
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

#include "owned_object.h"
#include "wendro/dispatch.h"

namespace wendro::python {

namespace py = pybind11;

class PythonObject final : public Dispatch {
 public:
  explicit PythonObject(py::object target) : owned_(std::move(target)) {}

  const py::object& Target() const { return owned_.get(); }

  Text ClassName() const override;
  Value Invoke(TextView member, InvokeKind kind, std::span<Value> args) override;
  std::vector<Text> MemberNames() const override;
  MemberKind KindOf(TextView member) const override;

 private:
  // The attribute name that the member name stands for, or nothing.
  std::optional<std::string> FindName(TextView member) const;
  py::object Member(TextView member) const;  // 438 when missing
  Value Let(TextView member, std::span<Value> args);
  Value Read(TextView member, std::span<Value> args);  // get and call

  OwnedObject owned_;
};

}  // namespace wendro::python

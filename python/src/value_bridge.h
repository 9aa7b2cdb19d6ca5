// Values across the edge: Python objects to Values and back.
//
//   Python                      Value
//   None                   <->  object reference to nothing
//   wendro.Empty           <->  empty
//   wendro.Null            <->  null
//   wendro.Missing         <->  the "argument left out" error value
//   bool                   <->  boolean
//   int                    <->  16-bit integer when it fits, else 32-bit;
//                               beyond 32 bits an OverflowError
//   float                  <->  double (single comes out as float too)
//   decimal.Decimal        <->  currency, rounded half to even to 1/10000
//   datetime.datetime/date <->  date, to the second
//   str                    <->  text, code unit for code unit
//   list, tuple            <->  array (lower bound 0 going in)
//   wendro.Object          <->  the library object it wraps
//   wendro.Ref             ->   the boxed value
//   anything else          <->  a host object reached by member name
//
// Conversion failures name the place they happened (the member and the
// argument), since a Python user sees no C++ signature.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "wendro/dispatch.h"

namespace wendro::python {

namespace py = pybind11;

// Where a value is converted, for messages: "CMPG.Mayusculas, argument 1".
struct Where {
  const Dispatch* object = nullptr;
  TextView member;
  int argument = 0;  // 1-based; 0 for the value of a property
  int item = -1;     // 0-based position inside a list; -1 for none
  std::string Describe() const;
};

Value ToValue(py::handle object, const Where& where);
py::object ToPython(const Value& value);

// Text and str, code unit for code unit (lone surrogates included).
Text ToText(py::handle str);
py::str ToPyStr(TextView text);

// The Python face of the value singletons and of wrapped objects.
struct EmptyMarker {};
struct NullMarker {};
struct MissingMarker {};

// A library object as Python sees it.
struct ObjectHandle {
  ObjectRef ref;
};

// A by-reference argument: the call may replace .value.
struct RefBox {
  py::object value;
};

// Registers Empty, Null and Missing (the types and their one instance each).
void RegisterValues(py::module_& module);

}  // namespace wendro::python

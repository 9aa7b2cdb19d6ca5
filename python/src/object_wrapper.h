// wendro.Object, wendro.Method and wendro.Ref: library objects in Python.
//
// A wrapped object has no Python attributes of its own: reading an attribute
// reads the property of that name or hands back a bound wendro.Method,
// assigning one lets the property, all through Dispatch, letter case
// ignored. So the module needs no change when a class gains members.
//
// A property read must not run a method (a get of a method calls it), so
// the wrapper asks the object what the name is (Dispatch::KindOf). An object
// that cannot tell has the name read as a property, and a refusal for want
// of arguments (450) then makes it a method.
//
// An object with a Count property and an Item method (a 1-based
// collection) can be iterated over in Python.
//
// Arguments are positional, as late binding has them; trailing optional
// ones are left out, wendro.Missing leaves out one in between. An argument
// given as a wendro.Ref is passed by reference: its .value is replaced by
// what the member left there.
#pragma once

#include <pybind11/pybind11.h>

namespace wendro::python {

namespace py = pybind11;

void RegisterObjects(py::module_& module);

}  // namespace wendro::python

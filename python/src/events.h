// Events of wrapped objects as Python callables.
//
// The generator raises Progress(nPos) once per step of its run. A callable
// assigned as gen.Progress, or given to gen.connect("Progress", fn), becomes
// its handler; None removes it. The handler runs synchronously in the middle
// of Generate and may call CancelTrad; an exception it raises ends the run
// and reaches the caller of Generate.
#pragma once

#include <pybind11/pybind11.h>

#include "wendro/dispatch.h"

namespace wendro::python {

namespace py = pybind11;

// True when the object raises an event of that name (letter case ignored).
bool IsEvent(const ObjectRef& object, TextView name);

// Makes handler (a callable, or None) the object's handler of the event;
// error 438 when the object raises no such event.
void Connect(const ObjectRef& object, TextView name, py::handle handler);

}  // namespace wendro::python

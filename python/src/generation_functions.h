// wendro.read_schema, wendro.read_schema_file and wendro.generate: reading
// a schema and generating for its objects from Python, as the command does.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <memory>

#include "wendro/host.h"

namespace wendro::python {

namespace py = pybind11;

// `current_host` gives the host of wendro.set_host (null: the console host).
void RegisterGenerationFunctions(py::module_& module,
                                 std::function<std::shared_ptr<Host>()> current_host);

}  // namespace wendro::python

// wendro.render: Mustache templates rendered from Python as the command
// renders them.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>
#include <memory>

#include "wendro/host.h"

namespace wendro::python {

namespace py = pybind11;

// `current_host` gives the host of wendro.set_host (null: the console host).
void RegisterRenderFunction(py::module_& module,
                            std::function<std::shared_ptr<Host>()> current_host);

}  // namespace wendro::python

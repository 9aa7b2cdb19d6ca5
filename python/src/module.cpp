// The wendro extension module: creation of objects by class name, the host
// they are created with, and the registration of the module's classes.
//
// The host is kept in a module attribute, so it is released with the module
// while the interpreter still runs.
#include <pybind11/pybind11.h>

#include "errors.h"
#include "generation_functions.h"
#include "object_wrapper.h"
#include "python_host.h"
#include "render_function.h"
#include "value_bridge.h"
#include "wendro/wendro.h"

namespace wendro::python {
namespace {

// The host that wendro.create() gives the objects it creates.
struct HostSlot {
  std::shared_ptr<Host> host;  // null: the console host
};

HostSlot* current_host = nullptr;  // owned by the module attribute _host

std::shared_ptr<Host> HostFor(const py::object& host_object) {
  if (host_object.is_none()) return nullptr;
  return std::make_shared<PythonHost>(host_object, Host::Default());
}

py::object Create(const std::string& class_name, const py::object& host_object) {
  std::shared_ptr<Host> host = host_object.is_none() ? current_host->host : HostFor(host_object);
  return py::cast(ObjectHandle{CreateObject(FromUtf8(class_name), host)});
}

constexpr const char* kCreateDoc =
    "create(class_name, host=None)\n\n"
    "Creates an object of a Wendro class by name (\"CWendro\", \"Wendro.CMPG\", letter "
    "case ignored). It uses the given host object, else the one of set_host().";

constexpr const char* kSetHostDoc =
    "set_host(host)\n\n"
    "Objects created from now on send their messages and other platform requests to "
    "host's methods (see docs/python.md); None goes back to the console host.";

}  // namespace
}  // namespace wendro::python

PYBIND11_MODULE(wendro, module) {
  using namespace wendro::python;
  module.doc() = "Wendro: source code generation from database schemas, and the CMPG helper class.";
  RegisterValues(module);
  RegisterErrors(module);
  RegisterObjects(module);

  py::class_<HostSlot>(module, "_HostSlot");
  module.attr("_host") = HostSlot{};
  current_host = module.attr("_host").cast<HostSlot*>();

  module.def("create", &Create, py::arg("class_name"), py::arg("host") = py::none(), kCreateDoc);
  module.def(
      "set_host", [](const py::object& host) { current_host->host = HostFor(host); },
      py::arg("host"), kSetHostDoc);
  RegisterGenerationFunctions(module, [] { return current_host->host; });
  RegisterRenderFunction(module, [] { return current_host->host; });
  module.attr("__version__") = wendro::Version();
}

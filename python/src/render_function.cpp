// wendro.render for Python: a Mustache template over objects read with
// read_schema (or made with wendro.create), as the command renders it.
//
// The template is a path or the template's text: a path-like object, or a
// str that ends in ".mustache" with no line break and no tag in it, is a
// path; any other str is the text, whose partials come from `folder` (the
// current folder when not given). One object renders with its keys at the
// top and gives one str; a list gives one str per object (the command's
// --out), or with whole=True one str over the list walked with
// {{#objects}} (the command's --into).
#include "render_function.h"

#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "call_arguments.h"
#include "errors.h"
#include "value_bridge.h"
#include "wendro/mustache.h"

namespace wendro::python {
namespace {

bool IsTemplatePath(const py::object& given) {
  if (!py::isinstance<py::str>(given)) return true;  // os.fspath decides
  std::string text = given.cast<std::string>();
  return text.ends_with(".mustache") && text.find('\n') == std::string::npos &&
         text.find("{{") == std::string::npos;
}

MustacheTemplate TemplateOf(const py::object& given, const py::object& folder) {
  if (IsTemplatePath(given)) {
    if (!folder.is_none()) {
      Raise(PyExc_TypeError,
            "render(): folder= is for a template given as text; the partials of a template "
            "file come from its own folder");
    }
    return MustacheTemplate::ReadFile(PathText(given));
  }
  std::string partials = folder.is_none() ? std::string(".") : PathText(folder);
  return MustacheTemplate::FromText(given.cast<std::string>(), partials);
}

std::vector<std::shared_ptr<CDescriptor>> ObjectsOf(const py::object& given) {
  std::vector<std::shared_ptr<CDescriptor>> objects;
  if (py::isinstance<ObjectHandle>(given)) {
    objects.push_back(DescriptorOf(given, "render"));
    return objects;
  }
  if (!py::isinstance<py::iterable>(given) || py::isinstance<py::str>(given)) {
    Raise(PyExc_TypeError,
          "render() needs a CTable, CView or CProc object, or a list of them (from read_schema)");
  }
  for (const py::handle& item : given) {
    objects.push_back(DescriptorOf(py::reinterpret_borrow<py::object>(item), "render"));
  }
  return objects;
}

RenderOptions OptionsOf(const py::object& types, const py::kwargs& given,
                        std::shared_ptr<Host> host) {
  for (const auto& [name, value] : given) {
    std::string key = SettingKey(name.cast<std::string>());
    if (key != "server" && key != "database" && key != "author" && key != "legal") {
      Raise(PyExc_TypeError, "render() got an unknown setting '" + name.cast<std::string>() +
                                 "'; the settings are server, database, author and legal");
    }
  }
  RenderOptions options;
  options.settings = SettingsOf(given);
  if (IsMapping(types)) {
    options.types_json = JsonOf(types);
  } else {
    options.types_file = PathText(types);
  }
  options.host = std::move(host);
  return options;
}

constexpr const char* kRenderDoc =
    "render(template, objects, *, types=None, folder=None, whole=False, **settings)\n\n"
    "Renders a Mustache template as `wendro generate` renders a .mustache template. template: "
    "the path of a template file (a path, or a str ending in .mustache), or the template's "
    "text, whose partials come from folder (the current folder when None). objects: one "
    "CTable, CView or CProc (gives a str, rendered with its keys at the top) or a list of "
    "them (gives one str per object, or with whole=True one str over the list walked with "
    "{{#objects}}). types: the target-language types, as a dict or the path of a types "
    "file. settings: server, database, author, legal. A template error, a partial that "
    "cannot be read and a type the types do not map raise wendro.AutomationError with the "
    "command's message.";

}  // namespace

void RegisterRenderFunction(py::module_& module,
                            std::function<std::shared_ptr<Host>()> current_host) {
  module.def(
      "render",
      [current_host](const py::object& template_given, const py::object& objects_given,
                     const py::object& types, const py::object& folder, bool whole,
                     const py::kwargs& given) -> py::object {
        RenderOptions options = OptionsOf(types, given, current_host());
        std::vector<std::shared_ptr<CDescriptor>> objects = ObjectsOf(objects_given);
        bool one = py::isinstance<ObjectHandle>(objects_given);
        try {
          MustacheTemplate renderer = TemplateOf(template_given, folder);
          if (whole) return py::str(renderer.Render(objects, options));
          std::vector<std::string> texts = renderer.RenderEach(objects, options);
          if (one) return py::str(texts.front());
          return py::cast(texts);
        } catch (const AutomationError& error) {
          RaiseAutomationError(error, "render");
        }
      },
      py::arg("template"), py::arg("objects"), py::kw_only(), py::arg("types") = py::none(),
      py::arg("folder") = py::none(), py::arg("whole") = false, kRenderDoc);
}

}  // namespace wendro::python

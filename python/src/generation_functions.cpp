// The schema readers and the one-generator-per-call Generate for Python.
//
// The objects read come back as wendro.Object wrappers of the library's
// own CTable, CView and CProc, so they are the objects that wendro.create
// makes and a generator takes. The generator settings are keyword
// arguments named as the generator's properties, in snake case
// (connection_string) or as the property (ConnectionString).
#include "generation_functions.h"

#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "call_arguments.h"
#include "errors.h"
#include "value_bridge.h"
#include "wendro/generate.h"
#include "wendro/sources.h"

namespace wendro::python {
namespace {

// Reads a selector that may be None, one name or several. None and an empty list both give an
// empty vector, so the reader cannot tell them apart.
std::vector<std::string> TextList(const py::object& value, const char* name) {
  if (value.is_none()) return {};
  // A single str has to be taken before the list conversion, so that "orders" means one name and
  // is not refused as something that is no list.
  if (py::isinstance<py::str>(value)) return {value.cast<std::string>()};
  try {
    return value.cast<std::vector<std::string>>();
  } catch (const py::cast_error&) {
    // The message carries the keyword's name, because the conversion error itself would not tell
    // which of the selectors was wrong.
    Raise(PyExc_TypeError, std::string(name) + " must be a str or a list of str");
  }
}

// Gathers the keyword arguments shared by read_schema and read_schema_file, so both treat
// selectors and type maps alike. It only converts the arguments; whether a name or kind exists is
// left to the reader.
SchemaOptions OptionsOf(const py::object& schema_names, const py::object& kinds,
                        const py::object& tables, const py::object& include,
                        const py::object& exclude, const py::object& type_map) {
  SchemaOptions options;
  options.schema_names = TextList(schema_names, "schema_names");
  std::string kind_list;
  for (const std::string& kind : TextList(kinds, "kinds")) {
    // The kinds travel as one comma-separated text: ["table", "view"] becomes "table,view", a
    // single "all" stays "all", and None leaves the text empty. The comma is added only when
    // something already precedes it.
    kind_list += (kind_list.empty() ? "" : ",") + kind;
  }
  options.kinds = kind_list;
  options.tables = TextList(tables, "tables");
  options.include = TextList(include, "include");
  options.exclude = TextList(exclude, "exclude");
  // Exactly one of the two type map fields is assigned. None is no mapping, so it goes to PathText
  // and leaves an empty file name, which stands for no type map given.
  if (IsMapping(type_map)) {
    options.type_map_json = JsonOf(type_map);
  } else {
    options.type_map_file = PathText(type_map);
  }
  return options;
}

py::list ObjectsOf(const SchemaObjects& schema) {
  py::list objects;
  // Each wrapper shares ownership of its object, so a table stays usable after the SchemaObjects
  // it came from is gone. The order of the list is the order of schema.objects.
  for (const auto& object : schema.objects) objects.append(ObjectHandle{object});
  return objects;
}

// Takes the read as a callable so that it runs inside the try block; a result computed by the
// caller would throw before this function was entered. The where text becomes the exception's
// .where, here the name of the Python function instead of a class member.
template <class Read>
py::list ReadWith(const char* where, Read&& read) {
  try {
    return ObjectsOf(read());
  } catch (const AutomationError& error) {
    RaiseAutomationError(error, where);
  }
}

// Failed leaves the switch and shares the final return, so a value outside the enumerators also
// reads as "failed" and the function has a result on every path.
const char* OutcomeWord(GenerateOutcome outcome) {
  switch (outcome) {
    case GenerateOutcome::Completed:
      return "completed";
    case GenerateOutcome::Stopped:
      return "stopped";
    case GenerateOutcome::Failed:
      break;
  }
  return "failed";
}

constexpr const char* kReadSchemaDoc =
    "read_schema(source, *, schema_names=None, kinds=None, tables=None, include=None, "
    "exclude=None, type_map=None)\n\n"
    "Reads a database's schema as `wendro generate --db SOURCE` does and returns the chosen "
    "objects (CTable, CView, CProc), in the order chosen. kinds: \"table\", \"view\", "
    "\"procedure\", \"all\" or a list of them (tables when None); tables: names in the order "
    "wanted; include/exclude: name patterns; type_map: the path of a type map file, or the "
    "same map as a dict ({\"money\": {\"StringType\": \"decimal\"}}). A source "
    "that cannot be read, or a selector that selects nothing, raises wendro.AutomationError "
    "with the command's message.";

constexpr const char* kReadSchemaFileDoc =
    "read_schema_file(path, *, kinds=None, tables=None, include=None, exclude=None, "
    "type_map=None)\n\n"
    "The same as read_schema, from a schema file (the JSON that `wendro schema` prints).";

constexpr const char* kGenerateDoc =
    "generate(template, table, **settings)\n\n"
    "Runs the template text over the table (or view, or procedure) with a generator of its "
    "own, as one generator per generation requires, and returns a wendro.Generation (code, "
    "messages, outcome). settings: "
    "server, database, connection_string, author, legal, owner, tab_width, type_database.";

}  // namespace

// Registers the result classes first and then the functions. current_host is a function and not a
// host, because registration happens once at import while set_host can change the host at any
// later time.
void RegisterGenerationFunctions(py::module_& module,
                                 std::function<std::shared_ptr<Host>()> current_host) {
  // Texts go through ToPyStr because the library's Text is not a type pybind11 should convert by
  // itself here; the numeric fields are exposed directly. No constructor is bound, so Python code
  // receives messages but cannot create them.
  py::class_<GenerateMessage>(module, "Message",
                              "A message a generation showed, with its place in the template.")
      .def_property_readonly("text", [](const GenerateMessage& m) { return ToPyStr(m.text); })
      .def_readonly("line", &GenerateMessage::line)
      .def_readonly("column", &GenerateMessage::column)
      .def_readonly("position", &GenerateMessage::position)
      .def_property_readonly("caption", [](const GenerateMessage& m) { return ToPyStr(m.caption); })
      .def_readonly("style", &GenerateMessage::style)
      .def("__repr__", [](const GenerateMessage& m) {
        return std::to_string(m.line) + ":" + std::to_string(m.column) + ": " + ToUtf8(m.text);
      });

  // Registered after Message, so that the type of its messages is already known to pybind11. All
  // its attributes are read-only, and completed is a shortcut for comparing outcome with
  // "completed".
  py::class_<GenerateResult>(module, "Generation", "What one generation gave.")
      .def_property_readonly("code", [](const GenerateResult& r) { return ToPyStr(r.code); })
      .def_readonly("messages", &GenerateResult::messages)
      .def_property_readonly("outcome",
                             [](const GenerateResult& r) { return OutcomeWord(r.outcome); })
      .def_property_readonly(
          "completed",
          [](const GenerateResult& r) { return r.outcome == GenerateOutcome::Completed; })
      .def_readonly("error_number", &GenerateResult::error_number)
      .def_property_readonly("error_description",
                             [](const GenerateResult& r) { return ToPyStr(r.error_description); });

  module.def(
      "read_schema",
      [](const std::string& source, const py::object& schema_names, const py::object& kinds,
         const py::object& tables, const py::object& include, const py::object& exclude,
         const py::object& type_map) {
        // The options are converted before the source is touched, so a selector of the wrong type
        // raises its TypeError without any database being contacted.
        SchemaOptions options = OptionsOf(schema_names, kinds, tables, include, exclude, type_map);
        // Capturing by reference is sound because ReadWith calls the lambda before it returns,
        // while source and options are still alive.
        return ReadWith("read_schema", [&] { return ReadSchema(source, options); });
      },
      py::arg("source"), py::kw_only(), py::arg("schema_names") = py::none(),
      py::arg("kinds") = py::none(), py::arg("tables") = py::none(),
      py::arg("include") = py::none(), py::arg("exclude") = py::none(),
      py::arg("type_map") = py::none(), kReadSchemaDoc);

  module.def(
      "read_schema_file",
      [](const py::object& path, const py::object& kinds, const py::object& tables,
         const py::object& include, const py::object& exclude, const py::object& type_map) {
        // A schema file offers no choice of schema names, so None is passed and schema_names stays
        // an empty list; the remaining selectors work as in read_schema.
        SchemaOptions options = OptionsOf(py::none(), kinds, tables, include, exclude, type_map);
        // Unlike the source of read_schema, which must be a str, the path may also be a path
        // object.
        std::string file = PathText(path);
        return ReadWith("read_schema_file", [&] { return ReadSchemaFile(file, options); });
      },
      py::arg("path"), py::kw_only(), py::arg("kinds") = py::none(), py::arg("tables") = py::none(),
      py::arg("include") = py::none(), py::arg("exclude") = py::none(),
      py::arg("type_map") = py::none(), kReadSchemaFileDoc);

  // template and table are named parameters, so Python binds them itself and every other keyword
  // lands in given. That is why SettingsOf can treat each name it does not know as a mistake.
  module.def(
      "generate",
      [current_host](const py::handle& script, const py::object& table, const py::kwargs& given) {
        // Settings are checked before the table, and both before anything runs: a call with a
        // misspelled setting and a wrong table reports the setting.
        GeneratorSettings settings = SettingsOf(given);
        std::shared_ptr<CDescriptor> target = DescriptorOf(table, "generate");
        try {
          // The host is asked for on each call, so a set_host made between two calls applies to
          // the second. The template's conversion also happens inside the try block, so a library
          // error from it is reported with "generate" as its place.
          return Generate(ToText(script), target, settings, current_host());
        } catch (const AutomationError& error) {
          RaiseAutomationError(error, "generate");
        }
      },
      py::arg("template"), py::arg("table"), kGenerateDoc);
}

}  // namespace wendro::python

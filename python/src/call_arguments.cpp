// The arguments of the module's functions, read once for all of them.
#include "call_arguments.h"

#include <algorithm>
#include <cctype>

#include "errors.h"
#include "value_bridge.h"

namespace wendro::python {

std::string PathText(const py::object& value) {
  if (value.is_none()) return {};
  // os.fspath returns a str as it is, calls __fspath__ on a path object such as pathlib.Path, and
  // raises TypeError for other types, so a number given as a path fails here and not when a file
  // is opened.
  return py::module_::import("os").attr("fspath")(value).cast<std::string>();
}

bool IsMapping(const py::object& value) {
  // Testing the abstract class also accepts mappings that do not derive from dict, such as
  // types.MappingProxyType.
  return py::isinstance(value, py::module_::import("collections.abc").attr("Mapping"));
}

std::string JsonOf(const py::object& mapping) {
  py::object dumps = py::module_::import("json").attr("dumps");
  // json.dumps writes only real dicts as objects, so another kind of mapping is turned into a dict
  // first; this covers the outer level only. With ensure_ascii off, non-ASCII names stay as they
  // are and reach the C++ side as UTF-8.
  return dumps(py::dict(mapping), py::arg("ensure_ascii") = false).cast<std::string>();
}

std::string SettingKey(const std::string& name) {
  std::string key;
  for (char c : name) {
    // tolower is undefined for negative values other than EOF, and a byte of a UTF-8 sequence can
    // be negative as a char, hence the cast.
    if (c != '_') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

namespace {

// "server, database, connection_string, ..., tab_width and type_database".
std::string SettingNames() {
  std::string names;
  for (const GeneratorText& text : kGeneratorTexts) {
    std::string name = text.option;
    // A keyword argument cannot contain a dash, so an option spelled "connection-string" is listed
    // as connection_string.
    std::replace(name.begin(), name.end(), '-', '_');
    names += name + ", ";
  }
  // These two settings are not texts and have no row in kGeneratorTexts; SettingsOf handles them
  // by key, so a further setting of that sort has to be added in both places.
  return names + "tab_width and type_database";
}

}  // namespace

GeneratorSettings SettingsOf(const py::kwargs& given) {
  GeneratorSettings settings;
  for (const auto& [name_object, value] : given) {
    std::string name = name_object.cast<std::string>(), key = SettingKey(name);
    bool known = false;
    for (const GeneratorText& text : kGeneratorTexts) {
      // Both sides go through SettingKey, so the table's spelling does not matter. Python treats
      // author and Author as different keywords; when both are given they meet in the same member
      // and the later one wins.
      if (SettingKey(text.name) == key) {
        settings.*text.member = ToText(value);
        known = true;
      }
    }
    if (key == "tabwidth") {
      // The cast checks the range: 40000 does not fit an int16_t and raises an error instead of
      // wrapping round.
      settings.tab_width = value.cast<int16_t>();
    } else if (key == "typedatabase") {
      settings.type_database = static_cast<enmDBType>(value.cast<int32_t>());
    } else if (!known) {
      Raise(PyExc_TypeError,
            "generate() got an unknown setting '" + name + "'; the settings are " + SettingNames());
    }
  }
  return settings;
}

std::shared_ptr<CDescriptor> DescriptorOf(const py::object& object, const char* function) {
  std::shared_ptr<CDescriptor> descriptor;
  if (py::isinstance<ObjectHandle>(object)) {
    // The cast gives null for a wrapped object of another class, so the one test below covers both
    // that case and an argument that is no wrapper at all.
    descriptor = std::dynamic_pointer_cast<CDescriptor>(object.cast<const ObjectHandle&>().ref);
  }
  if (!descriptor) {
    Raise(PyExc_TypeError, std::string(function) +
                               "() needs a CTable, CView or CProc object (from read_schema or "
                               "wendro.create(\"CTable\"))");
  }
  return descriptor;
}

}  // namespace wendro::python

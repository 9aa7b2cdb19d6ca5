// What the module's functions take from their Python arguments: paths,
// dicts that stand for JSON files, the generator settings given as keyword
// arguments and the schema objects. read_schema, generate and render read
// their arguments here, so one spelling means the same to all of them.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "wendro/generator_settings.h"
#include "wendro/schema.h"

namespace wendro::python {

namespace py = pybind11;

// A str or an os.PathLike as a path; None gives the empty text.
std::string PathText(const py::object& value);

// True for a dict or any other collections.abc.Mapping.
bool IsMapping(const py::object& value);

// A mapping as the JSON text of the file it stands for, so that it is read
// by the file's rules and fails with the file's messages.
std::string JsonOf(const py::object& mapping);

// "connection_string", "ConnectionString" and "connectionstring" are one
// setting: the key is the name in lower case without underscores.
std::string SettingKey(const std::string& name);

// The generator settings given as keyword arguments, by property name or in
// snake case; any other name is a TypeError that lists them.
GeneratorSettings SettingsOf(const py::kwargs& given);

// The CTable, CView or CProc that `object` wraps; a TypeError naming
// `function` for anything else.
std::shared_ptr<CDescriptor> DescriptorOf(const py::object& object, const char* function);

}  // namespace wendro::python

// The inputs of a command, read and checked before anything runs, so that
// bad input ends the command with status 2 and nothing written.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "cli/command_line.h"
#include "sources/schema_model.h"
#include "wendro/locale.h"
#include "wendro/value.h"

namespace wendro::cli {

// Bad usage or input; the text is shown after "wendro: error: ".
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The template as text; a leading byte order mark is dropped. Refuses text
// that is not UTF-8, naming the byte offset.
Text ReadTemplate(const std::string& path);

// The schema from the schema file or the database the options name, its
// types then mapped through the --type-map file when one is given.
sources::Schema ReadSchema(const SourceOptions& source);

// The locale by name, else the environment's.
std::shared_ptr<const Locale> ChooseLocale(const std::string& name);

// The instant of SOURCE_DATE_EPOCH in UTC, when it is set.
std::optional<Date> SourceDateEpoch();

// The name the template has in messages: its path, or <stdin>.
std::string TemplateName(const std::string& path);

}  // namespace wendro::cli

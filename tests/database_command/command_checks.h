// What the command tests against each kind of server share: the templates
// that every source is compared with, and the check that a schema printed
// from a database reads back to the same code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace wendro::database_command {

test_support::CommandResult Wendro(const std::vector<std::string>& arguments);

// fields.wdt (every property of every field) first, then the sample
// templates, sorted by name.
std::vector<std::string> TemplatesToCompare();

// `wendro schema --db SOURCE`, saved in `folder` and given back as
// --schema, makes fields.wdt write the same code for `objects` as the
// database itself does; that code holds `expected`.
void ExpectPrintedSchemaReadsBack(const std::string& source,
                                  const std::vector<std::string>& objects,
                                  const std::filesystem::path& folder, const std::string& expected);

}  // namespace wendro::database_command

// Reading the template, the schema, the locale and the fixed clock.
#include "cli/inputs.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "cli/files.h"
#include "core/tm_date.h"
#include "jobs/schema_input.h"

namespace wendro::cli {

// Turns what the options and the environment name into checked values: template text, a schema, a
// locale and a fixed date. The functions share no state, so they can be called in any order, and
// bad input they detect leaves as InputError, often rewrapped from a lower reader's exception.
// Reading a schema takes the longest path: the options are checked, the source is read, then the
// schema names asked for are compared with the owners of the objects found.
std::string TemplateName(const std::string& path) {
  return path == "-" ? "<stdin>" : path;
}

Text ReadTemplate(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const std::exception& error) {
    throw InputError(std::string(error.what()) + " (the template)");
  }
  std::string_view text = bytes;
  // The view skips the mark without copying, so bytes must stay alive and unchanged until the
  // conversion is done.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t bad_offset = 0;
  std::optional<Text> script = FromUtf8Strict(text, &bad_offset);
  if (!script) {
    // The decoder counts from the start of the view, so the dropped mark is added back: a bad byte
    // at 2 behind the 3-byte mark is reported as 5, its place in the file.
    std::size_t offset = bad_offset + (bytes.size() - text.size());
    throw InputError(TemplateName(path) + ": not valid UTF-8 at byte offset " +
                     std::to_string(offset) + "; save the template as UTF-8");
  }
  return std::move(*script);
}

namespace {

// The database schemas that hold the objects read (their owners).
std::set<std::string> SchemasOf(const sources::Schema& schema) {
  std::set<std::string> names;
  auto add = [&](const auto& list) {
    for (const auto& d : list) {
      if (!d->Owner().empty()) names.insert(ToUtf8(d->Owner()));
    }
  };
  add(schema.tables);
  add(schema.views);
  add(schema.procedures);
  return names;
}

// Every --schema-name must hold something: a misspelt one would select
// nothing and pass a --check. Only then is the database read again whole,
// to say which schemas it has; a source without schemas (SQLite) reads the
// same either way and ignores the names.
void CheckSchemaNames(const SourceOptions& source, const sources::Schema& read) {
  if (source.db.empty() || source.schema_names.empty()) return;
  std::set<std::string> found = SchemasOf(read);
  std::vector<std::string> missing;
  for (const std::string& name : source.schema_names) {
    // Names are compared exactly, case included. The error below names just the first one missing.
    if (!found.contains(name)) missing.push_back(name);
  }
  if (missing.empty()) return;
  std::set<std::string> known =
      SchemasOf(jobs::ReadSchemaInput({source.db, source.schema_file, {}, source.type_map}));
  bool read_something = !read.tables.empty() || !read.views.empty() || !read.procedures.empty();
  // Objects were read but the full read finds no owner, so the names had nothing to match and are
  // let pass. If nothing was read either, the error is thrown.
  if (known.empty() && read_something) return;
  std::string list;
  for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
  throw InputError("--schema-name " + missing.front() +
                   ": no table, view or procedure is in a schema of that name (" +
                   (known.empty() ? "the database has no objects in any schema"
                                  : "the database has objects in the schemas " + list) +
                   ")");
}

}  // namespace

sources::Schema ReadSchema(const SourceOptions& source) {
  // The two tests agree when both options are empty or both are given; db then tells which message
  // fits.
  if (source.schema_file.empty() == source.db.empty()) {
    throw InputError(source.db.empty()
                         ? "no schema to generate for: give --schema FILE or --db SOURCE"
                         : "give either --schema FILE or --db SOURCE, not both");
  }
  try {
    sources::Schema schema =
        jobs::ReadSchemaInput({source.db, source.schema_file, source.schema_names, source.type_map,
                               source.include_extensions});
    CheckSchemaNames(source, schema);
    return schema;
  } catch (const sources::SourceError& error) {
    throw InputError(error.what());
  }
}

std::shared_ptr<const Locale> ChooseLocale(const std::string& name) {
  if (name.empty()) return Locale::FromEnvironment();
  auto locale = Locale::FromName(name);
  if (!locale) throw InputError("--locale " + name + ": no such locale; try en_US or de_DE");
  return locale;
}

std::optional<Date> SourceDateEpoch() {
  const char* value = std::getenv("SOURCE_DATE_EPOCH");
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::string_view text = value;
  long long seconds = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  std::time_t instant = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // Parsing stops at the first non-digit, so 12x fails the end test, and a number too large for
  // long long sets error. Both tests come before gmtime_r, which fills utc. As tm_year counts from
  // 1900, the last second accepted is 253402300799, the end of year 9999.
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      gmtime_r(&instant, &utc) == nullptr || utc.tm_year + 1900 > 9999) {
    throw InputError("SOURCE_DATE_EPOCH=" + std::string(text) +
                     " is not a number of seconds since 1970-01-01 00:00 UTC");
  }
  return DateFromTm(utc);
}

}  // namespace wendro::cli

// The project file, wendro.toml: the jobs that one `wendro generate` runs.
//
//   db = "shop.db"              # top-level keys: defaults of every job
//   author = "Ann"
//
//   [[job]]                     # one template and where its output goes
//   template = "entity.cs.wdt"
//   out = "src/Entities"
//
// Each key is the name of a command-line option without its dashes, with
// the same meaning; a job's keys override the top-level ones. Paths are
// relative to the project file's folder and are made relative to the
// current folder here (as messages then show them). Reading checks everything that can be
// checked without a database: the TOML itself, unknown keys, wrong types,
// numbers out of range, a job without a template or without an output
// place, and templates (and headers, footers) that do not exist. Every
// problem is a ProjectError whose text starts with "FILE:LINE: " and names
// the key, so nothing runs from a project file with a mistake in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wendro::project {

class ProjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The types of a Mustache template (`types`): a table written in the
// project file, as JSON, or the path of a JSON file.
struct TypesTable {
  std::optional<std::string> json;  // the table; absent for a file
  std::string name;                 // the file's path, or "types" for a table
};

// What one job sets; nothing set means the command line's default.
struct JobSettings {
  std::optional<std::string> template_path, schema_file, db, type_map, out, into, ext, name, kind,
      header, footer, post, locale, messages, server, database, connection_string, author, legal,
      owner;
  std::optional<std::vector<std::string>> schema_names, tables, include, exclude;
  std::optional<int16_t> tab_width;
  std::optional<int> type_database;
  std::optional<unsigned> jobs;
  std::optional<double> timeout;
  std::optional<std::uint64_t> max_output;  // bytes; 0: no limit
  std::optional<bool> drop_orphans;
  std::optional<TypesTable> types;
};

struct ProjectJob {
  JobSettings settings;  // the top-level defaults with the job's own keys over them
  int line = 0;          // where its [[job]] starts
};

struct Project {
  std::filesystem::path file;
  std::vector<ProjectJob> jobs;
};

// The name looked for in the current folder.
inline constexpr const char* kProjectFileName = "wendro.toml";

Project ReadProject(const std::filesystem::path& file);

}  // namespace wendro::project

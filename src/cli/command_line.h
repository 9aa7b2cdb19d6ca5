// The command line: which command, with which options.
//
// Parsed with CLI11. --help and --version print to standard output and end
// with status 0; any mistake is reported as "wendro: error: ..." with a
// pointer to --help, and status 2.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cli/output_limit.h"
#include "wendro/generator_settings.h"

namespace wendro::cli {

struct SourceOptions {
  std::string schema_file;  // --schema (or empty)
  std::string db;           // --db (or empty)
  std::vector<std::string> schema_names;
  bool include_extensions = false;  // --include-extensions
  std::string type_map;             // --type-map (or empty)
  std::vector<std::string> tables;
};

struct GenerateOptions {
  std::string template_path;
  SourceOptions source;
  std::string kind;  // --kind, empty: tables
  std::vector<std::string> include, exclude;
  std::string name;  // --name, empty: {name}
  std::string into;  // empty: not one file
  std::string header, footer;
  std::string post;     // empty: none
  std::string project;  // --project, for a run without --template
  // The options on the command line ("--db", ...), for what a project
  // file allows beside it.
  std::vector<std::string> given_options;
  std::string out;  // empty: standard output
  std::string ext;
  bool check = false;
  bool drop_orphans = false;
  bool prune = false;
  // The generator's settings given on the command line (--server ...
  // --type-database); unset ones come from the schema file.
  GeneratorSettings settings;
  std::string locale;
  std::string messages_file;
  std::optional<double> timeout_seconds;
  std::uint64_t max_output_bytes = kDefaultMaxOutputBytes;  // 0: no limit
  unsigned jobs = 0;                                        // 0: the number of cores
  bool quiet = false;
  bool lint = false;        // lint the template before the runs
  bool strict = false;      // with lint: a warning stops the command
  std::string types_file;   // --types (Mustache templates)
  std::string types_json;   // a project file's types table, named by types_file
  bool print_data = false;  // --print-data (Mustache templates)
};

struct SchemaOptions {
  SourceOptions source;
};

struct LintOptions {
  std::vector<std::string> templates;
  std::string messages_file;  // "-": standard output
  bool strict = false;
};

struct ServeOptions {
  SourceOptions source;
  std::string project;        // --project; with no source either, wendro.toml if there is one
  std::string template_path;  // empty: an empty template, not saved
  int port = 0;               // 0: a free port
  std::string locale;
  double timeout_seconds = 2;                     // per preview run
  std::uint64_t max_output_characters = 4 << 20;  // per preview run
  std::vector<std::string> given_options;         // "--db", ..., for what goes with --project
};

struct WordsOptions {
  std::string amount;
};

// What to do, or the status to end with at once.
using ParsedCommand =
    std::variant<GenerateOptions, SchemaOptions, WordsOptions, LintOptions, ServeOptions, int>;

ParsedCommand ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace wendro::cli

// The help texts here are the command's manual: keep them in step with
// docs/ and with what the commands do.
#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include "cli/exit_status.h"
#include "core/byte_size.h"
#include "core/control_escapes.h"
#include "wendro/wendro.h"

namespace wendro::cli {
namespace {

constexpr const char* kGenerateFooter = R"(
Output: without --out, each object's generated code goes to standard output,
one after the other, nothing added. With --out DIR, one file per object
(named after it, with --ext), written whole or not at all; a file that would
not change is not touched; lines between "wendro:keep NAME" and
"wendro:end NAME" in an existing file are kept; a summary line ends the run.
A run holds the lock DIR/.wendro-lock while it writes (another run waits),
and lists the files it wrote in DIR/.wendro-manifest: a listed file that no
object is written to any more is stale (reported; --prune deletes it).
Messages of the template go to standard error as FILE:LINE:COLUMN: TEXT.
A template whose name ends in .mustache is a Mustache template
(docs/mustache.md); model.go.mustache writes .go files.

Exit status: 0 done; 1 a template error stopped a run, or --check found a
change or a stale file, or a preserved region has no place in the new text
or its markers do not pair up; 2 bad usage or input, or a file that cannot
be read or written; 3 a failure during a run, or a run's code passed
--max-output; 124 --timeout; 130, 143, 129 interrupted by SIGINT, SIGTERM,
SIGHUP.

With --into FILE, every object's code goes into that one file, in selection
order, between the --header and --footer templates' code. --post COMMAND pipes
each text through a formatter before it is compared and written.

Without --template, the jobs of the project file run: wendro.toml in the
current folder, or --project FILE; --check, --prune, --drop-orphans, --quiet,
--jobs, --lint and --strict apply to every job.

SOURCE_DATE_EPOCH, when set, is the time that sys.date and sys.time read.)";

// A number in a range, with a message that says what is wanted.
CLI::Validator NumberIn(double low, double high, bool whole, const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        std::size_t used = 0;
        try {
          value = std::stod(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        bool ok = used == text.size() && !text.empty() && value >= low && value <= high &&
                  (!whole || value == static_cast<double>(static_cast<long long>(value)));
        return ok ? std::string() : "must be " + what + ", not " + text;
      },
      "", "");
}

void AddSourceOptions(CLI::App& command, SourceOptions& source) {
  command
      .add_option(
          "--db", source.db,
          "The database to read the schema from: sqlite:PATH, or a path ending in .db, "
          ".sqlite or .sqlite3; a postgresql:// URI or libpq key=value text (the "
          "password may also come from PGPASSWORD or ~/.pgpass); a mysql:// or mariadb:// URI "
          "(mysql://USER:PASSWORD@HOST:PORT/DATABASE, ?socket=PATH, ?option-file=PATH; the "
          "password may also come from MYSQL_PWD); odbc:CONNECTION-STRING (odbc:DSN=NAME)")
      ->type_name("SOURCE");
  command
      .add_option(
          "--schema-name", source.schema_names,
          "Servers with schemas: read only this database schema (repeatable); for MariaDB and "
          "MySQL a database, by default the one the URI names")
      ->type_name("NAME");
  command.add_flag("--include-extensions", source.include_extensions,
                   "PostgreSQL: also read the functions, views and tables that an extension owns "
                   "(left out by default: they are the extension's, not the application's)");
  command
      .add_option("--type-map", source.type_map,
                  "A JSON object from a source type name to {\"StringType\": ..., "
                  "\"ADOConstantValue\": ...}, applied after the source's own type mapping")
      ->type_name("FILE");
  command
      .add_option("--table", source.tables,
                  "Only this table (repeatable, in the order given); a view or procedure of "
                  "that name when no table has it. NAME may be qualified (sales.users) and, for "
                  "a routine, end in its argument types (search(text, integer)). Default: every "
                  "table, in schema order")
      ->type_name("NAME");
}

void AddSelectionOptions(CLI::App& command, GenerateOptions& o) {
  command
      .add_option("--kind", o.kind,
                  "The kinds of object to generate: table, view, procedure, separated by "
                  "commas, or all (default: table)")
      ->type_name("KINDS");
  command
      .add_option("--include", o.include,
                  "Only objects whose name or owner.name matches this shell pattern (sales.*, "
                  "user_?, [a-m]*); repeatable")
      ->type_name("PATTERN");
  command
      .add_option("--exclude", o.exclude,
                  "Leave out objects whose name or owner.name matches this shell pattern; "
                  "repeatable, and wins over --include and --table")
      ->type_name("PATTERN");
}

// The generator's settings: its text properties, one option each, then
// TabWidth and TypeDataBase.
void AddSettingOptions(CLI::App& command, GeneratorSettings& settings) {
  for (const GeneratorText& text : kGeneratorTexts) {
    std::optional<Text>& target = settings.*text.member;
    command
        .add_option_function<std::string>(
            std::string("--") + text.option,
            [&target](const std::string& value) { target = FromUtf8(value); },
            std::string("The generator's ") + text.name +
                " (default: from the schema file, else empty)")
        ->type_name("TEXT");
  }
  command
      .add_option_function<int16_t>(
          "--tab-width", [&settings](int16_t value) { settings.tab_width = value; },
          "TabWidth (default: from the schema file, else 3)")
      ->check(NumberIn(0, 32767, true, "a whole number from 0 to 32767"))
      ->type_name("N");
  command
      .add_option_function<int>(
          "--type-database",
          [&settings](int value) { settings.type_database = static_cast<enmDBType>(value); },
          "TypeDataBase: 0 none, 1 Microsoft Access, 2 SQL Server, 3 ODBC (default: from "
          "the schema file, else 2)")
      ->check(NumberIn(0, 3, true, "0, 1, 2 or 3"))
      ->type_name("N");
}

void AddGenerate(CLI::App& app, GenerateOptions& o) {
  CLI::App* command = app.add_subcommand("generate",
                                         "Generate code from a template for the "
                                         "tables of a schema");
  command->footer(kGenerateFooter);
  command
      ->add_option("--template", o.template_path,
                   "The template, UTF-8 (- reads standard input). Without it, the jobs of the "
                   "project file run (wendro.toml here, or --project)")
      ->type_name("FILE");
  command
      ->add_option("--project", o.project,
                   "Without --template: the project file whose jobs to run (default: wendro.toml "
                   "in the current folder)")
      ->type_name("FILE");
  command
      ->add_option("--schema", o.source.schema_file, "A schema file, JSON (- reads standard input)")
      ->type_name("FILE");
  AddSourceOptions(*command, o.source);
  AddSelectionOptions(*command, o);
  command->add_option("--out", o.out, "Write one file per object into DIR (created if missing)")
      ->type_name("DIR");
  command
      ->add_option("--name", o.name,
                   "With --out: the path of each object's file, from {name}, {owner}, {kind} and "
                   "{overload}, each optionally with :pascal, :camel, :snake, :kebab, :upper or "
                   ":lower; a / makes folders (default: {name})")
      ->type_name("PATTERN");
  command
      ->add_option("--into", o.into,
                   "Write every object's code into this one file, in selection order, instead "
                   "of one file per object")
      ->type_name("FILE");
  command->add_option("--header", o.header, "With --into: a template run once before the objects")
      ->type_name("TEMPLATE");
  command->add_option("--footer", o.footer, "With --into: a template run once after the objects")
      ->type_name("TEMPLATE");
  command
      ->add_option("--post", o.post,
                   "Pipe each generated text through COMMAND (run without a shell; quotes group "
                   "words; {path} is the output path), such as gofmt or 'clang-format "
                   "--assume-filename={path}'")
      ->type_name("COMMAND");
  command
      ->add_option("--ext", o.ext,
                   "Extension of the files written with --out (default: the template's inner "
                   "extension, entity.cs.wdt giving .cs, else .txt)")
      ->type_name("EXT");
  command->add_flag(
      "--check", o.check,
      "With --out or --into: write nothing, print a unified diff of each file that would "
      "change, and exit 1 if any would");
  command->add_flag("--drop-orphans", o.drop_orphans,
                    "With --out or --into: drop a preserved region that the new text no "
                    "longer has, instead of leaving the file as it was");
  command->add_flag("--prune", o.prune,
                    "With --out: delete the stale files, those this template wrote into DIR "
                    "for objects that no longer exist (see the folder's .wendro-manifest)");
  AddSettingOptions(*command, o.settings);
  command
      ->add_option("--locale", o.locale,
                   "Locale of numbers, dates and letter case, such as en_US or de_DE "
                   "(default: LC_ALL, LC_NUMERIC or LANG)")
      ->type_name("NAME");
  command
      ->add_option("--messages", o.messages_file,
                   "Also write every message to FILE, one JSON object per line")
      ->type_name("FILE");
  command
      ->add_option_function<double>(
          "--timeout", [&o](double value) { o.timeout_seconds = value; },
          "Cancel a run that takes longer than this (exit 124)")
      ->check(NumberIn(1e-3, 1e9, false, "a number of seconds from 0.001 to 1e9"))
      ->type_name("SECONDS");
  command
      ->add_option_function<std::string>(
          "--max-output", [&o](const std::string& text) { o.max_output_bytes = *ParseSize(text); },
          "Cancel a run whose code passes SIZE bytes, K, M or G (KiB, MiB, GiB) after the "
          "number; 0 for no limit (exit 3; default: 256M)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return ParseSize(text) ? std::string()
                                   : "must be a size such as 256M, 1G or 100000, not " + text;
          },
          "", ""))
      ->type_name("SIZE");
  command->add_option("--jobs", o.jobs, "Objects generated in parallel (default: the cores)")
      ->check(NumberIn(1, 4096, true, "a whole number from 1 to 4096"))
      ->type_name("N");
  command->add_flag("--quiet", o.quiet, "No progress line and no summary line");
  command->add_flag("--lint", o.lint,
                    "Lint the template first and show its warnings, as wendro lint does");
  command->add_flag("--strict", o.strict,
                    "With --lint: a warning stops the command before any run (exit 1)");
  command
      ->add_option("--types", o.types_file,
                   "Mustache templates: a JSON object from a source type name to the type a "
                   "field gets as {{langType}}, such as {\"int\": {\"type\": \"int32\", "
                   "\"nullable\": \"sql.NullInt32\"}, \"varchar\": \"string\"}; \"*\" maps "
                   "every other type")
      ->type_name("FILE");
  command->add_flag("--print-data", o.print_data,
                    "Mustache templates: print the data the template sees, as JSON, instead of "
                    "generating");
}

void AddSchema(CLI::App& app, SchemaOptions& o) {
  CLI::App* command =
      app.add_subcommand("schema", "Print a database's schema as a schema file (JSON)");
  AddSourceOptions(*command, o.source);
  command->get_option("--db")->required();
}

void AddLint(CLI::App& app, LintOptions& o) {
  CLI::App* command = app.add_subcommand(
      "lint",
      "Warn where templates do something other than their text suggests, without "
      "running them");
  command->footer(R"(
Warnings go to standard error as FILE:LINE:COLUMN: warning: TEXT; they name
blocks inside blocks, misspelt keywords that the run skips, function names
inside quoted text, characters that the run skips after a statement,
unpaired quotes, blocks that never end, and calls nested too deep.

Exit status: 0 done (also with warnings, unless --strict); 1 --strict and
a warning; 2 a template or the messages file cannot be read or written.)");
  command->add_option("TEMPLATE", o.templates, "The templates (- reads standard input)")
      ->required();
  command
      ->add_option("--messages", o.messages_file,
                   "Also write every warning to FILE, one JSON object per line (- for "
                   "standard output)")
      ->type_name("FILE");
  command->add_flag("--strict", o.strict, "Exit 1 when any template has a warning");
}

void AddServe(CLI::App& app, ServeOptions& o) {
  CLI::App* command = app.add_subcommand(
      "serve", "Serve a local page that previews a template over the schema as you type");
  command->footer(R"(
The server listens on 127.0.0.1 only and prints its address with a random
token; open that address in a browser. Requests without the token, or from
another page, are refused. The template is saved back only to the file it
was opened from. Stop the server with Ctrl-C.

With --project FILE (or, without --db and --schema, the wendro.toml of the
current folder), the page offers the template of each job, run over the
job's source with its options; --template then chooses the job to start
with, and the other source options do not apply.)");
  command->add_option("--schema", o.source.schema_file, "A schema file, JSON")->type_name("FILE");
  AddSourceOptions(*command, o.source);
  command
      ->add_option("--project", o.project,
                   "A project file: its jobs' templates, each over its own source and options "
                   "(default: wendro.toml of the current folder, when neither --db nor --schema "
                   "is given)")
      ->type_name("FILE");
  command
      ->add_option("--template", o.template_path,
                   "The template to edit and save back to (a name ending in .mustache is a "
                   "Mustache template); with a project file, the job's template to start with. "
                   "Without it the editor starts empty and nothing is saved")
      ->type_name("FILE");
  command->add_option("--port", o.port, "The port on 127.0.0.1 (default: a free one)")
      ->check(NumberIn(0, 65535, true, "a whole number from 0 to 65535"))
      ->type_name("N");
  command
      ->add_option("--locale", o.locale,
                   "Locale of numbers, dates and letter case (default: LC_ALL, LC_NUMERIC or "
                   "LANG)")
      ->type_name("NAME");
  command
      ->add_option("--timeout", o.timeout_seconds,
                   "Stop a preview run that takes longer than this (default 2)")
      ->check(NumberIn(1e-3, 1e9, false, "a number of seconds from 0.001 to 1e9"))
      ->type_name("SECONDS");
  command
      ->add_option_function<std::string>(
          "--max-output",
          [&o](const std::string& text) { o.max_output_characters = *ParseSize(text); },
          "Stop a preview run whose output passes SIZE characters, K, M or G (KiB, MiB, GiB) "
          "after the number (default: 4M)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            std::optional<std::uint64_t> size = ParseSize(text);
            if (size && *size > 0) return std::string();
            return "must be a size above 0 such as 4M, 64k or 100000 (the page shows what a "
                   "preview gives, so it needs a limit), not " +
                   text;
          },
          "", ""))
      ->type_name("SIZE");
}

void AddWords(CLI::App& app, WordsOptions& o) {
  CLI::App* command =
      app.add_subcommand("words", "Write the whole units of an amount of money in Spanish words");
  command->add_option("AMOUNT", o.amount, "The amount, such as 1234.56")->required();
}

// Without a command, the parser only says that one is required, even when
// the first word is a misspelt command or an option: say what was given.
std::string UsageProblem(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv) {
  if (!app.get_subcommands().empty()) return error.what();
  constexpr const char* kCommands = "give one of the commands generate, schema or words";
  if (argc < 2) return std::string("no command: ") + kCommands;
  std::string first = argv[1];
  if (first.starts_with("-")) {
    return "unknown option " + first + " before the command: " + kCommands;
  }
  return "'" + first + "' is not a command: " + kCommands;
}

// The long names of the options given to a command, "--db"...
std::vector<std::string> GivenOptions(const CLI::App& command) {
  std::vector<std::string> given;
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() > 0 && !option->get_lnames().empty()) {
      given.push_back("--" + option->get_lnames().front());
    }
  }
  return given;
}

}  // namespace

ParsedCommand ParseCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app("wendro: source code from database schemas through templates", "wendro");
  app.set_version_flag("--version", std::string("wendro ") + Version());
  app.require_subcommand(1);
  GenerateOptions generate;
  SchemaOptions schema;
  WordsOptions words;
  LintOptions lint;
  ServeOptions serve;
  AddGenerate(app, generate);
  AddSchema(app, schema);
  AddLint(app, lint);
  AddServe(app, serve);
  AddWords(app, words);
  app.footer(
      "\nRun 'wendro generate --help' for the options of a command. docs/command.md describes "
      "the command,\ndocs/templates.md the template language.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();  // the help of the subcommand given, if any
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    out << "wendro " << Version() << "\n";
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    std::string command = app.get_subcommands().empty()
                              ? "wendro"
                              : "wendro " + app.get_subcommands().front()->get_name();
    err << "wendro: error: " << EscapeControlCharacters(UsageProblem(app, error, argc, argv))
        << "\n"
        << "Run '" << command << " --help' to see the options.\n";
    return kExitBadInput;
  }
  if (app.got_subcommand("generate")) {
    generate.given_options = GivenOptions(*app.get_subcommand("generate"));
    return generate;
  }
  if (app.got_subcommand("schema")) return schema;
  if (app.got_subcommand("lint")) return lint;
  if (app.got_subcommand("serve")) {
    serve.given_options = GivenOptions(*app.get_subcommand("serve"));
    return serve;
  }
  return words;
}

}  // namespace wendro::cli

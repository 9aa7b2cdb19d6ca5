// Reading wendro.toml with toml++: every key of the file goes through one
// table of rules (its name, where it may stand, how its value is read), so
// the keys that exist, their types and their error messages are listed in
// one place. Lines come from toml++'s source regions.
#include "project/project_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/byte_size.h"

namespace wendro::project {
namespace {

namespace fs = std::filesystem;

// One key's value as the rules read it, with what a message needs.
class Value {
 public:
  // Holds only references and a view, so the parsed TOML tree and the file path must outlive it.
  // Readers copy what they keep into JobSettings.
  Value(const toml::node& node, std::string_view key, const fs::path& file)
      : node_(node), key_(key), file_(file) {}

  // Being noreturn, it lets the readers below dereference a value right after their check. A
  // message reads like "wendro.toml:7: jobs: must be a whole number ...", with the line where the
  // value starts.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ProjectError(Where(node_.source().begin.line) + std::string(key_) + ": " + problem);
  }
  std::string Where(std::size_t line) const {
    return file_.string() + ":" + std::to_string(line) + ": ";
  }

  std::string Text() const {
    if (!node_.is_string()) Fail("must be a text in quotes, not " + Shown());
    return std::string(*node_.value<std::string_view>());
  }
  // A path relative to the project file's folder, made absolute; "-"
  // (standard input) stays as it is.
  std::string Path() const { return Resolved(Text()); }
  // The folder is joined and tidied as text, without asking the disk. For the project file
  // "proj/wendro.toml", "../a/x.wdt" becomes "a/x.wdt"; the result is relative when the project
  // file's own path is.
  std::string Resolved(const std::string& text) const {
    if (text == "-") return text;
    fs::path path = text;
    if (path.is_absolute()) return path.string();
    return (file_.parent_path() / path).lexically_normal().string();
  }
  // A text or a list of texts.
  std::vector<std::string> Texts() const {
    if (node_.is_string()) return {Text()};
    const toml::array* array = node_.as_array();
    if (!array) Fail("must be a text or a list of texts, not " + Shown());
    std::vector<std::string> texts;
    // Each item is wrapped in its own Value, so a wrong item is reported at its own line, and a
    // list inside the list is refused.
    for (const toml::node& item : *array) texts.push_back(Value(item, key_, file_).Text());
    return texts;
  }
  int64_t Whole(int64_t low, int64_t high) const {
    // value_exact takes only a TOML integer, so 4.0 or "4" is refused and not converted. Callers
    // choose ranges that fit their target type, which is what keeps their casts lossless.
    std::optional<int64_t> number = node_.value_exact<int64_t>();
    if (!number || *number < low || *number > high) {
      Fail("must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not " + Shown());
    }
    return *number;
  }
  double Seconds() const {
    std::optional<double> number = node_.is_number() ? node_.value<double>() : std::nullopt;
    // The range test is written as a negation so that nan, which TOML allows, fails it too: every
    // comparison with nan is false.
    if (!number || !(*number >= 1e-3 && *number <= 1e9)) {
      Fail("must be a number of seconds from 0.001 to 1e9, not " + Shown());
    }
    return *number;
  }
  // A number of bytes, or a text as --max-output takes it ("256M").
  std::uint64_t Size() const {
    // Stays empty for text that ParseSize refuses, for a negative number and for other types, so
    // one check below covers them all.
    std::optional<std::uint64_t> bytes;
    if (node_.is_string()) bytes = ParseSize(Text());
    std::optional<int64_t> number = node_.value_exact<int64_t>();
    if (number && *number >= 0) bytes = static_cast<std::uint64_t>(*number);
    if (!bytes)
      Fail("must be a size such as \"256M\", \"1G\" or 100000 (0: no limit), not " + Shown());
    return *bytes;
  }
  // A table, written as JSON: {"int": {"type": "int32"}, "*": "any"}.
  std::optional<std::string> TableAsJson() const {
    const toml::table* table = node_.as_table();
    // Not being a table is no error here: AsTypes then reads the value as a path.
    if (!table) return std::nullopt;
    std::ostringstream json;
    json << toml::json_formatter{*table};
    return json.str();
  }
  bool Flag() const {
    if (!node_.is_boolean()) Fail("must be true or false, not " + Shown());
    return *node_.value<bool>();
  }
  std::size_t Line() const { return node_.source().begin.line; }

 private:
  std::string Shown() const {
    std::ostringstream text;
    // Tables and lists are named, not printed, which keeps the message to one line; only single
    // values reach the visit.
    if (node_.is_table()) return "a table";
    if (node_.is_array()) return "a list";
    node_.visit([&](const auto& value) { text << value; });
    return text.str();
  }

  const toml::node& node_;
  std::string_view key_;
  const fs::path& file_;
};

// A database source: the path of a SQLite file is relative to the project
// file like every path; URIs and connection texts stay as they are.
std::string Source(const Value& value) {
  // The "sqlite:" prefix is tested first and put back after resolving, so with "proj/wendro.toml"
  // the text "sqlite:shop.db" becomes "sqlite:proj/shop.db". "Data Source=shop.db" ends in .db as
  // well, but its "=" marks a connection text and it stays unchanged.
  std::string text = value.Text();
  auto is_file = [](const std::string& t) {
    return t.find("://") == std::string::npos && t.find('=') == std::string::npos &&
           (t.ends_with(".db") || t.ends_with(".sqlite") || t.ends_with(".sqlite3"));
  };
  if (text.starts_with("sqlite:")) return "sqlite:" + value.Resolved(text.substr(7));
  if (is_file(text)) return value.Resolved(text);
  return text;
}

// The error_code overload makes a path that can't be examined count as missing instead of throwing
// a filesystem error without file and line. Directories are refused too.
void CheckFileExists(const Value& value, const std::string& path) {
  std::error_code error;
  if (path != "-" && !fs::is_regular_file(path, error)) value.Fail("there is no file " + path);
}

using Reader = void (*)(const Value&, JobSettings&);

// The reader is a plain function pointer, so the table can be constexpr and a template below can
// supply one reader for each member.
struct KeyRule {
  std::string_view key;
  bool job_only;
  Reader read;
};

// The member pointer is a template argument, so each instantiation has the Reader signature.
// Assigning replaces any value copied from the top-level defaults.
template <auto Member>
void AsText(const Value& v, JobSettings& s) {
  s.*Member = v.Text();
}
template <auto Member>
void AsPath(const Value& v, JobSettings& s) {
  s.*Member = v.Path();
}
// Unlike AsPath, it requires the file to exist already, so a mistyped template name fails while
// the project is being read.
template <auto Member>
void AsTemplate(const Value& v, JobSettings& s) {
  std::string path = v.Path();
  CheckFileExists(v, path);
  s.*Member = path;
}
// A job's list replaces the default list as a whole; the two are not merged.
template <auto Member>
void AsTexts(const Value& v, JobSettings& s) {
  s.*Member = v.Texts();
}

void AsSource(const Value& v, JobSettings& s) {
  s.db = Source(v);
}
// The settings hold the kinds as one text, so ["table", "view"] is stored as "table,view".
void AsKinds(const Value& v, JobSettings& s) {
  std::string joined;
  for (const std::string& kind : v.Texts()) joined += (joined.empty() ? "" : ",") + kind;
  s.kind = joined;
}
void AsTabWidth(const Value& v, JobSettings& s) {
  s.tab_width = static_cast<int16_t>(v.Whole(0, 32767));
}
void AsTypeDatabase(const Value& v, JobSettings& s) {
  s.type_database = static_cast<int>(v.Whole(0, 3));
}
void AsJobs(const Value& v, JobSettings& s) {
  s.jobs = static_cast<unsigned>(v.Whole(1, 4096));
}
void AsTimeout(const Value& v, JobSettings& s) {
  s.timeout = v.Seconds();
}
void AsMaxOutput(const Value& v, JobSettings& s) {
  s.max_output = v.Size();
}
// The types of a Mustache template: a table of them, or a JSON file.
void AsTypes(const Value& v, JobSettings& s) {
  // A table is tried first; anything else must be a path. An absent json is what tells users of
  // TypesTable that name is a file to read.
  if (auto json = v.TableAsJson()) {
    s.types = TypesTable{*json, "types"};
    return;
  }
  std::string path = v.Path();
  CheckFileExists(v, path);
  s.types = TypesTable{std::nullopt, path};
}
void AsDropOrphans(const Value& v, JobSettings& s) {
  s.drop_orphans = v.Flag();
}

// A new key needs an entry here with its reader. Names must be unique, since the first match is
// used, and error messages list the keys in this order. The job_only keys say what one job makes
// and where it goes, so they can't serve as defaults.
constexpr KeyRule kRules[] = {
    {"template", true, AsTemplate<&JobSettings::template_path>},
    {"out", true, AsPath<&JobSettings::out>},
    {"into", true, AsPath<&JobSettings::into>},
    {"header", false, AsTemplate<&JobSettings::header>},
    {"footer", false, AsTemplate<&JobSettings::footer>},
    {"table", true, AsTexts<&JobSettings::tables>},
    {"kind", false, AsKinds},
    {"include", false, AsTexts<&JobSettings::include>},
    {"exclude", false, AsTexts<&JobSettings::exclude>},
    {"name", false, AsText<&JobSettings::name>},
    {"ext", false, AsText<&JobSettings::ext>},
    {"post", false, AsText<&JobSettings::post>},
    {"db", false, AsSource},
    {"schema", false, AsPath<&JobSettings::schema_file>},
    {"schema-name", false, AsTexts<&JobSettings::schema_names>},
    {"type-map", false, AsPath<&JobSettings::type_map>},
    {"locale", false, AsText<&JobSettings::locale>},
    {"messages", false, AsPath<&JobSettings::messages>},
    {"server", false, AsText<&JobSettings::server>},
    {"database", false, AsText<&JobSettings::database>},
    {"connection-string", false, AsText<&JobSettings::connection_string>},
    {"author", false, AsText<&JobSettings::author>},
    {"legal", false, AsText<&JobSettings::legal>},
    {"owner", false, AsText<&JobSettings::owner>},
    {"tab-width", false, AsTabWidth},
    {"type-database", false, AsTypeDatabase},
    {"jobs", false, AsJobs},
    {"timeout", false, AsTimeout},
    {"max-output", false, AsMaxOutput},
    {"drop-orphans", false, AsDropOrphans},
    {"types", false, AsTypes},
};

// At the top level the job_only keys are left out, so the message offers only keys that would be
// accepted there.
std::string KeyList(bool in_job) {
  std::string keys;
  for (const KeyRule& rule : kRules) {
    if (rule.job_only && !in_job) continue;
    keys += (keys.empty() ? "" : ", ") + std::string(rule.key);
  }
  return keys;
}

// Reads the keys of one table (the top level or a [[job]]) over `settings`.
void ReadKeys(const toml::table& table, bool in_job, const fs::path& file, JobSettings& settings) {
  // toml++ keeps a table sorted by key, so of several mistakes the one reported is the first by
  // key name, not the first in the file.
  for (const auto& [key, node] : table) {
    // At the top level "job" holds the jobs, which ReadProject handles itself; inside a job it is
    // an unknown key like any other.
    if (!in_job && key.str() == "job") continue;
    Value value(node, key.str(), file);
    // A name of its own: clang 14 cannot capture a structured binding.
    const std::string_view name = key.str();
    auto rule = std::find_if(std::begin(kRules), std::end(kRules),
                             [&](const KeyRule& r) { return r.key == name; });
    // This must come before the rule is used, as the end of the table can't be dereferenced.
    if (rule == std::end(kRules)) {
      value.Fail(std::string("unknown key") + (in_job ? " in [[job]]" : "") + "; the keys are " +
                 KeyList(in_job));
    }
    if (rule->job_only && !in_job) {
      value.Fail("belongs in a [[job]], not at the top of the file");
    }
    rule->read(value, settings);
  }
}

ProjectJob ReadJob(const toml::node& node, const JobSettings& defaults, const fs::path& file) {
  Value value(node, "job", file);
  const toml::table* table = node.as_table();
  if (!table) value.Fail("each job is a table: write it as [[job]] followed by its keys");
  // Each job starts from its own copy of the defaults, so ReadKeys can overwrite them without
  // touching the next job.
  ProjectJob job{defaults, static_cast<int>(value.Line())};
  ReadKeys(*table, true, file, job.settings);
  const JobSettings& s = job.settings;
  // Template, out and into are job_only, so these checks concern what the job itself wrote. They
  // wait until all keys are read, since either key of a pair may come first.
  if (!s.template_path) value.Fail("this [[job]] has no template; add template = \"FILE\"");
  if (s.out && s.into) value.Fail("this [[job]] has both out and into; give one of them");
  return job;
}

toml::table Parse(const fs::path& file) {
  try {
    return toml::parse_file(file.string());
  } catch (const toml::parse_error& error) {
    const auto& begin = error.source().begin;
    // An error without a position means the file could not be read at all, so the message has no
    // line number.
    if (!begin)
      throw ProjectError(file.string() + ": cannot read it: " + std::string(error.description()));
    throw ProjectError(file.string() + ":" + std::to_string(begin.line) + ": " +
                       std::string(error.description()));
  }
}

}  // namespace

Project ReadProject(const fs::path& file) {
  std::error_code error;
  // Checked before parsing so that a missing file gets advice on what to do, not a parser error.
  if (!fs::is_regular_file(file, error)) {
    throw ProjectError(file.string() +
                       ": there is no such file; write a project file (docs/command.md "
                       "shows one) or give --template");
  }
  toml::table root = Parse(file);
  Project project{file, {}};
  JobSettings defaults;
  // The defaults must be complete before the jobs are read, because ReadJob copies them.
  ReadKeys(root, false, file, defaults);
  const toml::node* jobs = root.get("job");
  if (!jobs) throw ProjectError(file.string() + ": it has no [[job]]; add one with a template");
  const toml::array* list = jobs->as_array();
  // A single [job] header makes a table, not an array. Fail throws, so list is not null in the
  // loop below.
  if (!list) Value(*jobs, "job", file).Fail("write each job as [[job]], not [job]");
  for (const toml::node& node : *list) project.jobs.push_back(ReadJob(node, defaults, file));
  return project;
}

}  // namespace wendro::project

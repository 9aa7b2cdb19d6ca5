// From the project's jobs to GenerateJobs: the settings of each job laid
// over the command line's flags that apply to every job.
#include "cli/project_command.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/generate_job.h"
#include "cli/inputs.h"
#include "jobs/job_error.h"
#include "project/project_file.h"

namespace wendro::cli {
namespace {

namespace fs = std::filesystem;

// What the command line may add to a project's jobs.
constexpr const char* kProjectFlags[] = {"--project", "--check", "--drop-orphans", "--prune",
                                         "--quiet",   "--jobs",  "--lint",         "--strict"};

void CheckCommandLine(const GenerateOptions& o) {
  for (const std::string& given : o.given_options) {
    if (std::find(std::begin(kProjectFlags), std::end(kProjectFlags), given) ==
        std::end(kProjectFlags)) {
      throw InputError(given +
                       " does not go with a project file: set it in the project file (at "
                       "its top for every job, or in a [[job]]), or give --template to "
                       "run one template without the project");
    }
  }
}

bool WritesFiles(const GenerateOptions& o) {
  return !o.out.empty() || !o.into.empty();
}

template <class T>
void Take(const std::optional<T>& from, T& to) {
  if (from) to = *from;
}

std::optional<Text> AsText(const std::optional<std::string>& utf8) {
  if (!utf8) return std::nullopt;
  return FromUtf8(*utf8);
}

}  // namespace

GenerateOptions OptionsOf(const project::JobSettings& s, const GenerateOptions& command_line) {
  GenerateOptions o;
  Take(s.template_path, o.template_path);
  Take(s.schema_file, o.source.schema_file);
  Take(s.db, o.source.db);
  Take(s.schema_names, o.source.schema_names);
  Take(s.type_map, o.source.type_map);
  Take(s.tables, o.source.tables);
  Take(s.kind, o.kind);
  Take(s.include, o.include);
  Take(s.exclude, o.exclude);
  Take(s.out, o.out);
  Take(s.into, o.into);
  Take(s.ext, o.ext);
  Take(s.name, o.name);
  Take(s.header, o.header);
  Take(s.footer, o.footer);
  Take(s.post, o.post);
  if (s.types) {
    o.types_file = s.types->name;
    o.types_json = s.types->json.value_or("");
  }
  Take(s.locale, o.locale);
  Take(s.messages, o.messages_file);
  Take(s.drop_orphans, o.drop_orphans);
  Take(s.jobs, o.jobs);
  o.settings.server = AsText(s.server);
  o.settings.database = AsText(s.database);
  o.settings.connection_string = AsText(s.connection_string);
  o.settings.author = AsText(s.author);
  o.settings.legal = AsText(s.legal);
  o.settings.owner = AsText(s.owner);
  o.settings.tab_width = s.tab_width;
  if (s.type_database) o.settings.type_database = static_cast<enmDBType>(*s.type_database);
  o.timeout_seconds = s.timeout;
  Take(s.max_output, o.max_output_bytes);
  // The command line's flags reach the jobs they mean something for: a
  // job that prints to standard output has nothing to check or keep, and
  // only one with out has stale files to prune.
  const bool writes = WritesFiles(o);
  o.check = command_line.check && writes;
  o.drop_orphans = o.drop_orphans || (command_line.drop_orphans && writes);
  o.prune = command_line.prune && !o.out.empty();
  o.quiet = command_line.quiet;
  o.lint = command_line.lint;
  o.strict = command_line.strict;
  if (command_line.jobs != 0) o.jobs = command_line.jobs;
  return o;
}

std::string SourceKey(const SourceOptions& s) {
  std::string key = s.db + '\n' + s.schema_file + '\n' + s.type_map;
  for (const std::string& name : s.schema_names) key += '\n' + name;
  return key;
}

namespace {

// Jobs that write into one folder with one template (by its file name)
// share that template's entry in the folder's manifest. Each on its own
// would take the files of the others for stale (another --name, --ext or
// kind) and --prune would delete them; together, a file that any of them
// would write is not stale, and the last of them deals with the rest.
void ShareManifestEntries(std::vector<GenerateJob>& jobs) {
  std::map<GenerateJob::ManifestEntry, std::vector<GenerateJob*>> sharing;
  for (GenerateJob& job : jobs) {
    if (auto entry = job.Entry()) sharing[*entry].push_back(&job);
  }
  for (auto& [entry, group] : sharing) {
    if (group.size() < 2) continue;
    std::set<std::string> named;
    for (const GenerateJob* job : group) {
      named.insert(job->NamedFiles().begin(), job->NamedFiles().end());
    }
    for (GenerateJob* job : group) job->ShareEntry(named, job == group.back());
  }
}

struct ProjectRun {
  project::Project project;
  std::vector<GenerateJob> jobs;
  std::vector<std::string> places;  // "wendro.toml:7" of each job
};

// Runs a step of a job, giving its errors the place of its [[job]].
template <class Step>
void AtJob(const std::string& place, Step step) {
  try {
    step();
  } catch (const InputError& error) {
    throw InputError(place + ": " + error.what());
  } catch (const jobs::JobError& error) {
    throw InputError(place + ": " + error.what());
  }
}

ProjectRun PrepareProject(const GenerateOptions& command_line) {
  fs::path file = command_line.project.empty() ? fs::path(project::kProjectFileName)
                                               : fs::path(command_line.project);
  ProjectRun run;
  try {
    run.project = project::ReadProject(file);
  } catch (const project::ProjectError& error) {
    throw InputError(error.what());
  }
  for (const project::ProjectJob& job : run.project.jobs) {
    std::string place = file.string() + ":" + std::to_string(job.line);
    AtJob(place, [&] { run.jobs.emplace_back(OptionsOf(job.settings, command_line)); });
    run.places.push_back(place);
  }
  std::map<std::string, sources::Schema> schemas;
  for (std::size_t i = 0; i < run.jobs.size(); ++i) {
    AtJob(run.places[i], [&] {
      const SourceOptions& source = run.jobs[i].Options().source;
      auto [at, added] = schemas.try_emplace(SourceKey(source));
      if (added) at->second = ReadSchema(source);
      run.jobs[i].Prepare(at->second);
    });
  }
  ShareManifestEntries(run.jobs);
  return run;
}

// "templates/entity.cs.wdt -> generated/entity", paths as the project
// file's folder sees them.
std::string JobTitle(const GenerateOptions& o, const fs::path& project_file) {
  fs::path base = project_file.parent_path();
  auto shown = [&](const std::string& path) {
    fs::path relative = fs::path(path).lexically_relative(base);
    return base.empty() || relative.empty() ? path : relative.string();
  };
  return shown(o.template_path) + " -> " + shown(o.out.empty() ? o.into : o.out);
}

}  // namespace

int RunProjectCommand(const GenerateOptions& command_line) {
  Console console = Console::ForStandardError(command_line.quiet);
  CatchInterrupt();
  try {
    CheckCommandLine(command_line);
    ProjectRun run = PrepareProject(command_line);
    int status = kExitOk;
    OutputSummary total;
    for (GenerateJob& job : run.jobs) {
      if (Interrupted()) break;
      if (command_line.check && !WritesFiles(job.Options())) continue;  // nothing to compare
      OutputSummary summary;
      status = std::max(status, job.Run(console, {&summary, &total}));
      if (job.WroteFiles() && !command_line.quiet) {
        console.Line(JobTitle(job.Options(), run.project.file) + ": " + summary.Text());
      }
    }
    if (!command_line.quiet) console.Line("total: " + total.Text());
    if (Interrupted()) status = InterruptedStatus();
    return status;
  } catch (const InputError& error) {
    console.EndProgress();
    console.Error(error.what());
    return kExitBadInput;
  }
}

}  // namespace wendro::cli

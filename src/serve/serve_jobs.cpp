// From the command line (and the project file) to the session's jobs.
#include "serve/serve_jobs.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "cli/generate_job.h"
#include "cli/inputs.h"
#include "cli/mustache_run.h"
#include "cli/project_command.h"
#include "jobs/job_error.h"
#include "project/project_file.h"
#include "wendro/console_host.h"

namespace wendro::serve {

namespace {

namespace fs = std::filesystem;

// What goes beside --project: the rest is the project file's to say.
constexpr const char* kProjectFlags[] = {"--project", "--template", "--port", "--timeout",
                                         "--max-output"};

// Turns one set of generate options into a job; both paths end here, so a project's job and a --db
// or --schema session are built alike. Only the two limits come from the serve options.
ServeJob MakeJob(const cli::GenerateOptions& o, const sources::Schema& schema,
                 const cli::ServeOptions& serve) {
  ServeJob job;
  job.template_path = o.template_path;
  // Without a path nothing is read and template_text stays empty, which gives the empty editor.
  if (!o.template_path.empty()) job.template_text = cli::ReadTemplate(o.template_path);
  job.objects = jobs::SelectObjects(schema, cli::SelectionOf(o));
  std::shared_ptr<const Locale> locale = cli::ChooseLocale(o.locale);
  job.context.host = std::make_shared<ConsoleHost>(locale);
  job.context.settings = cli::MakeSettings(o, schema);
  job.context.locale = locale;
  job.context.limits = {serve.timeout_seconds, serve.max_output_characters};
  // JSON given in the options wins over a types file, whose path is then only passed along with
  // it. With neither, context.types keeps its initial value.
  if (!o.types_json.empty()) {
    job.context.types = std::make_shared<mustache::LanguageTypes>(
        cli::ParseLanguageTypes(o.types_json, o.types_file));
  } else if (!o.types_file.empty()) {
    job.context.types =
        std::make_shared<mustache::LanguageTypes>(cli::ReadLanguageTypes(o.types_file));
  }
  return job;
}

// The schema's own objects of every kind: the page is for trying a
// template on any of them.
ServeJobs FromSource(const cli::ServeOptions& serve) {
  // Only both at once is refused here: ReadServeJobs calls this when at least one of them is set.
  if (!serve.source.db.empty() && !serve.source.schema_file.empty()) {
    throw cli::InputError("give the schema with one of --db SOURCE and --schema FILE");
  }
  cli::GenerateOptions o;
  o.template_path = serve.template_path;
  o.source = serve.source;
  o.locale = serve.locale;
  o.kind = "all";
  ServeJobs session;
  // The job's place stays empty, since no [[job]] stands behind it.
  session.jobs.push_back(MakeJob(o, cli::ReadSchema(o.source), serve));
  return session;
}

// Throws at the first given option that kProjectFlags does not list. The message depends on how
// the project file was chosen: serve.project is empty when the file was merely found in the
// current folder, so the advice is then to name a source instead.
void CheckBesideProject(const cli::ServeOptions& serve, const fs::path& file) {
  for (const std::string& given : serve.given_options) {
    if (std::find(std::begin(kProjectFlags), std::end(kProjectFlags), given) !=
        std::end(kProjectFlags)) {
      continue;
    }
    if (serve.project.empty()) {
      throw cli::InputError(given + " does not go with the jobs of " + file.string() +
                            ", which say their sources and options; give --db SOURCE or "
                            "--schema FILE to preview without the project file");
    }
    throw cli::InputError(given + " does not go with --project: set it in " + file.string() +
                          " (at its top for every job, or in a [[job]]), or leave out --project");
  }
}

// A step of one job, its errors at the place of its [[job]].
template <class Step>
void AtJob(const std::string& place, Step step) {
  // Both error types leave as InputError with the place in front, as in "wendro.toml:7: ...".
  // Other exceptions, sources::SourceError among them, pass through unchanged.
  try {
    step();
  } catch (const cli::InputError& error) {
    throw cli::InputError(place + ": " + error.what());
  } catch (const jobs::JobError& error) {
    throw cli::InputError(place + ": " + error.what());
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  // Compares resolved paths, so "./a.mustache" and "a.mustache" name the same existing file.
  return fs::weakly_canonical(a) == fs::weakly_canonical(b);
}

// The first match wins when several jobs share a template. The list of templates serves only the
// error message, and it is complete there because the loop has then passed every job.
std::size_t JobOfTemplate(const ServeJobs& session, const std::string& path,
                          const fs::path& project) {
  std::string templates;
  for (std::size_t i = 0; i < session.jobs.size(); ++i) {
    if (SameFile(session.jobs[i].template_path, path)) return i;
    templates += (i == 0 ? "" : ", ") + session.jobs[i].template_path;
  }
  throw cli::InputError("--template " + path + " is the template of no job of " + project.string() +
                        "; its jobs' templates are " + templates);
}

ServeJobs FromProject(const cli::ServeOptions& serve, const fs::path& file) {
  // Comes before the project file is read, so a misplaced option is reported first.
  CheckBesideProject(serve, file);
  project::Project project;
  try {
    project = project::ReadProject(file);
  } catch (const project::ProjectError& error) {
    throw cli::InputError(error.what());
  }
  ServeJobs session;
  // Keeps each schema for the length of this call, under the key of its source.
  std::map<std::string, sources::Schema> schemas;
  for (const project::ProjectJob& job : project.jobs) {
    std::string place = file.string() + ":" + std::to_string(job.line);
    AtJob(place, [&] {
      cli::GenerateOptions o = cli::OptionsOf(job.settings, {});
      // try_emplace puts in an empty schema only for a new key. Three jobs of which two have equal
      // source keys therefore cause two reads. If a read throws, the half-filled map goes away
      // with the exception.
      auto [at, added] = schemas.try_emplace(cli::SourceKey(o.source));
      if (added) at->second = cli::ReadSchema(o.source);
      session.jobs.push_back(MakeJob(o, at->second, serve));
      session.jobs.back().place = place;
    });
  }
  // Without --template, first stays 0 and the page opens the project's first job.
  if (!serve.template_path.empty()) {
    session.first = JobOfTemplate(session, serve.template_path, file);
  }
  return session;
}

}  // namespace

// The order decides: a named project file comes first, then --db or --schema, and only then a
// project file in the current folder. Naming a source thus bypasses a file that happens to lie
// there.
ServeJobs ReadServeJobs(const cli::ServeOptions& serve) {
  if (!serve.project.empty()) return FromProject(serve, serve.project);
  if (!serve.source.db.empty() || !serve.source.schema_file.empty()) return FromSource(serve);
  if (fs::exists(project::kProjectFileName)) return FromProject(serve, project::kProjectFileName);
  throw cli::InputError(
      "give the schema with --db SOURCE or --schema FILE, or a project file with --project FILE "
      "(there is no " +
      std::string(project::kProjectFileName) + " in the current folder)");
}

}  // namespace wendro::serve

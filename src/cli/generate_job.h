// GenerateJob: one template over the selected objects of one schema, its
// output going to standard output, to one file per object (--out) or to
// one file for them all (--into).
//
// A job is made in two steps before it runs, so that every input of every
// job is read and checked before any job writes anything: made from its
// options, it reads its templates, parses its --kind, --name and --post
// and checks how its options combine (all that needs no schema); then
// Prepare chooses its objects in the schema, names their files and makes
// sure the output folder can be written. Both throw InputError or
// jobs::JobError. Run then generates: each object's run in the batch, its
// text piped through --post, its file written; with --into the header,
// every object's text in selection order and the footer form one text
// that is formatted and written whole, only when every run completed.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/messages_file.h"
#include "cli/mustache_run.h"
#include "cli/output_folder.h"
#include "cli/run_object.h"
#include "cli/writing_phase.h"
#include "jobs/name_pattern.h"
#include "jobs/object_selection.h"
#include "jobs/post_command.h"
#include "jobs/script_lines.h"
#include "sources/schema_model.h"

namespace wendro::cli {

using jobs::ScriptLines;

// The generator's settings of a job: its text options over the schema's.
GeneratorSettings MakeSettings(const GenerateOptions& options, const sources::Schema& schema);

// The objects a job's --kind, --table, --include and --exclude ask for;
// throws JobError for a --kind that names no kind.
jobs::SelectionRequest SelectionOf(const GenerateOptions& options);

class GenerateJob {
 public:
  explicit GenerateJob(const GenerateOptions& options);

  const GenerateOptions& Options() const { return options_; }

  void Prepare(const sources::Schema& schema);

  // Generates; returns the job's exit status. Each file's report is
  // counted into every summary given (the job's own, a project's total).
  int Run(Console& console, const std::vector<OutputSummary*>& summaries);

  // Whether the job wrote files (it got past the checks before its first
  // run), and so has a summary line.
  bool WroteFiles() const { return ran_ && (!options_.out.empty() || !options_.into.empty()); }

  // With --out, after Prepare: the folder (as the file system knows it)
  // and the template's name in its manifest; nothing for other jobs.
  using ManifestEntry = std::pair<std::string, std::string>;
  std::optional<ManifestEntry> Entry() const;
  // The file of every object of the schema under this job's pattern.
  const std::set<std::string>& NamedFiles() const { return every_path_; }
  // For the jobs of a project that share one manifest entry: a file that
  // any of them would write is not stale (`named`), and only the last of
  // them reports or prunes the stale files, so each is dealt with once.
  void ShareEntry(std::set<std::string> named, bool finds_stale);

 private:
  struct Template {
    std::string name;  // as messages show it
    ScriptLines lines;
  };
  static std::optional<Template> ReadOptionalTemplate(const std::string& path);

  // What the runs of a job have come to so far.
  struct Progress {
    int status = 0;
    std::string gathered;  // with --into: the texts in selection order
  };

  unsigned Jobs() const;
  bool StoppedByLint(Console& console) const;
  int BeginWriting(Console& console, std::optional<WritingPhase>& writing) const;
  bool StoppedByTemplateError(Console& console) const;
  void RenderWhole(Console& console, Progress& progress) const;
  void RunAlone(const std::optional<Template>& script, Console& console, Progress& progress) const;
  void RunObjects(Console& console, const std::vector<OutputSummary*>& summaries,
                  Progress& progress) const;
  void FinishRun(std::size_t index, RunResult& run) const;
  void PipeThroughPost(RunResult& run, const std::string& path) const;
  FileReport WriteObjectFile(std::size_t index, const std::string& text) const;
  void Show(Console& console, const std::string& template_name, const RunResult& run) const;
  int WriteInto(Console& console, const std::string& text,
                const std::vector<OutputSummary*>& summaries) const;
  int ShowReport(Console& console, const FileReport& report,
                 const std::vector<OutputSummary*>& summaries) const;

  GenerateOptions options_;
  std::shared_ptr<const Locale> locale_;
  Template script_;
  std::optional<Template> header_, footer_;
  std::unique_ptr<MustacheRun> mustache_;  // for a .mustache template
  std::optional<mustache::LanguageTypes> types_;
  jobs::SelectionRequest selection_;
  jobs::NamePattern name_pattern_;
  std::optional<jobs::PostCommand> post_;
  std::string extension_;

  std::vector<jobs::SelectedObject> selected_;
  std::vector<std::shared_ptr<CDescriptor>> descriptors_;  // with Mustache: the selected ones
  mustache::ModelSettings model_settings_;
  std::vector<std::string> paths_;    // with --out: each object's, relative to the folder
  std::set<std::string> every_path_;  // with --out: every object's of the schema
  bool finds_stale_ = true;
  OutputOptions folder_options_;
  std::optional<OutputFolder> folder_;
  RunInput input_;
  std::unique_ptr<MessagesFile> messages_;
  bool ran_ = false;
};

}  // namespace wendro::cli

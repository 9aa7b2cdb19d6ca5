// A job's steps: the options and templates, the objects and paths, then
// the batch with a finishing step per object on the worker that ran it
// (--post, then its file), and the results handed on in selection order.
#include "cli/generate_job.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "cli/batch.h"
#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/file_names.h"
#include "cli/inputs.h"
#include "cli/lint_command.h"
#include "cli/message_format.h"
#include "cli/mustache_run.h"
#include "cli/output_paths.h"
#include "core/byte_size.h"
#include "wendro/console_host.h"

namespace wendro::cli {

// Carries one generation job from its options to its written output. The constructor checks the
// options and reads the templates, Prepare selects the objects and fixes their paths and settings,
// and Run does the work; they must be called in that order. One index names the same object in
// selected_, paths_ and descriptors_, and the batch uses it too. Statuses are merged by taking the
// largest, so a later success never hides an earlier failure.
GeneratorSettings MakeSettings(const GenerateOptions& o, const sources::Schema& schema) {
  GeneratorSettings s;
  for (const GeneratorText& text : kGeneratorTexts) {
    // The option wins, then the schema, then an empty text. value_or asks whether a value is
    // present, so an option set to an empty text still overrides the schema.
    s.*text.member = (o.settings.*text.member).value_or((schema.*text.member).value_or(Text()));
  }
  // Same order: an option of 2 beats a schema's 4, and with neither the width is 3.
  s.tab_width = o.settings.tab_width.value_or(schema.tab_width.value_or(3));
  s.type_database =
      o.settings.type_database.value_or(schema.type_database.value_or(enmDBType::SQLServer));
  return s;
}

namespace {

namespace fs = std::filesystem;

// The first option given of those that need another, with what it needs.
void CheckOptions(const GenerateOptions& o) {
  if (!IsMustacheTemplate(o.template_path) && (!o.types_file.empty() || o.print_data)) {
    throw InputError(std::string(o.print_data ? "--print-data" : "--types") +
                     " is for Mustache templates: give a --template whose name ends in .mustache");
  }
  if (o.print_data && (!o.out.empty() || !o.into.empty() || o.check)) {
    throw InputError(
        "--print-data prints the data instead of generating: leave out --out and --check");
  }
  for (const std::string* other : {&o.header, &o.footer}) {
    if (IsMustacheTemplate(*other)) {
      throw InputError(std::string(other == &o.header ? "--header" : "--footer") +
                       " runs a template of the classic language, not a Mustache one");
    }
  }
  bool writes = !o.out.empty() || !o.into.empty();
  if (!o.out.empty() && !o.into.empty()) {
    throw InputError("give --out DIR (a file per object) or --into FILE (one file), not both");
  }
  if (!writes && (o.check || o.drop_orphans)) {
    throw InputError(std::string(o.check ? "--check" : "--drop-orphans") + " needs --out DIR");
  }
  // Unlike --check and --drop-orphans, --prune is refused with --into as well, since it works on
  // the manifest that only --out keeps.
  if (o.out.empty() && o.prune) throw InputError("--prune needs --out DIR");
  if (o.out.empty() && (!o.ext.empty() || !o.name.empty())) {
    throw InputError(std::string(!o.ext.empty() ? "--ext" : "--name") + " needs --out DIR" +
                     (o.into.empty() ? "" : "; --into FILE names its file itself"));
  }
  if (o.strict && !o.lint) throw InputError("--strict needs --lint");
  if (o.into.empty() && (!o.header.empty() || !o.footer.empty())) {
    throw InputError(std::string(!o.header.empty() ? "--header" : "--footer") +
                     " needs --into FILE");
  }
  // This pair gets its own message, so it is tested before the general count below.
  if (o.template_path == "-" && o.source.schema_file == "-") {
    throw InputError("the template and the schema cannot both be read from standard input");
  }
  int from_input = 0;
  for (const std::string* input : {&o.template_path, &o.source.schema_file, &o.header, &o.footer}) {
    // The comparison adds 1 for each input given as "-" and 0 for a path or an option left out.
    // Standard input can be read to its end only once, so a sum above 1 is refused.
    from_input += *input == "-";
  }
  if (from_input > 1) {
    throw InputError(
        "only one of the template, the schema, --header and --footer can be read "
        "from standard input");
  }
}

}  // namespace

jobs::SelectionRequest SelectionOf(const GenerateOptions& o) {
  jobs::SelectionRequest request;
  // Without --kind the request keeps its default kinds.
  if (!o.kind.empty()) request.kinds = jobs::ParseKinds(o.kind);
  request.tables = o.source.tables;
  request.include = o.include;
  request.exclude = o.exclude;
  return request;
}

namespace {

// A cancelled run writes no message of its own: say which object took too
// long, and the usual cause.
std::string TimeoutText(const std::string& object, double seconds) {
  std::ostringstream text;
  text << object << ": cancelled after --timeout " << seconds
       << " seconds; a do until loop whose condition never holds runs forever";
  return text.str();
}

std::string OutputLimitText(const std::string& object, std::uint64_t limit) {
  return object + ": cancelled when its code passed --max-output " + SizeText(limit) +
         "; a do until loop that writes and never ends is the usual cause (--max-output 0 "
         "lifts the limit)";
}

// Stands for an object whose run did not complete: the summaries count it as failed although no
// write was tried. The run's own status carries the failure to the exit status.
FileReport FailedFile() {
  FileReport report;
  report.change = FileReport::Change::kFailed;
  return report;
}

void Count(const FileReport& report, const std::vector<OutputSummary*>& summaries) {
  for (OutputSummary* summary : summaries) summary->Count(report);
}

}  // namespace

std::optional<GenerateJob::Template> GenerateJob::ReadOptionalTemplate(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return Template{TemplateName(path), ScriptLines(ReadTemplate(path))};
}

GenerateJob::GenerateJob(const GenerateOptions& options)
    : options_(options),
      script_{TemplateName(options.template_path), ScriptLines(Text())},
      name_pattern_(options.name.empty() ? "{name}" : options.name) {
  // Comes before any template is read, so that a wrong mix of options is reported first and
  // standard input is not consumed for nothing.
  CheckOptions(options_);
  locale_ = ChooseLocale(options_.locale);
  selection_ = SelectionOf(options_);
  if (!options_.post.empty()) post_.emplace(options_.post);
  Text text = ReadTemplate(options_.template_path);
  if (IsMustacheTemplate(options_.template_path)) {
    mustache_ = std::make_unique<MustacheRun>(options_.template_path, text);
    // The Mustache text belongs to MustacheRun alone. Emptying it leaves script_ with no classic
    // lines, while its name still serves for messages.
    text.clear();
  }
  script_.lines = ScriptLines(std::move(text));
  // Types given as JSON text take precedence, and the types file is then not read here.
  if (!options_.types_json.empty()) {
    types_ = ParseLanguageTypes(options_.types_json, options_.types_file);
  } else if (!options_.types_file.empty()) {
    types_ = ReadLanguageTypes(options_.types_file);
  }
  header_ = ReadOptionalTemplate(options_.header);
  footer_ = ReadOptionalTemplate(options_.footer);
  extension_ = OutputExtension(options_.template_path, options_.ext);
  input_.fixed_now = SourceDateEpoch();
}

// Settles everything that depends on the schema. Each failure here is thrown before a run starts
// or the output folder is made. It appends to descriptors_ without clearing it, so it must be
// called once per job.
void GenerateJob::Prepare(const sources::Schema& schema) {
  selected_ = jobs::SelectObjects(schema, selection_);
  if (!options_.out.empty()) {
    paths_ =
        OutputPaths(selected_, name_pattern_, extension_, *locale_, FileNameLimit(options_.out));
    // paths_ covers the selected objects only, while this set covers the whole schema. Finishing
    // the manifest needs the wider set, so that an object left out by a filter is still known to
    // exist.
    every_path_ = PathsOfEveryObject(schema, name_pattern_, extension_, *locale_);
    folder_options_ = {options_.out, options_.check, options_.drop_orphans};
    folder_.emplace(folder_options_);
  } else if (!options_.into.empty()) {
    fs::path into = options_.into;
    // Only the last component is checked, since the folder part is the user's own choice:
    // "gen/all.cs" tests "all.cs" and uses the folder "gen", while a bare "all.cs" uses ".".
    if (auto reason = UnsafeFileNameReason(into.filename().string())) {
      throw InputError("--into " + options_.into + " names no file: " + *reason);
    }
    fs::path folder = into.parent_path();
    folder_options_ = {folder.empty() ? fs::path(".") : folder, options_.check,
                       options_.drop_orphans};
    folder_.emplace(folder_options_);
  }
  if (folder_) {
    // Only checked here: the folder is made when the job runs, so that a
    // later job's mistake leaves nothing behind.
    OutputFolder checked({folder_options_.folder, true, false});
    // This throwaway OutputFolder is built in check mode whatever the options say; folder_ itself
    // is prepared in Run.
    if (auto problem = checked.Prepare()) throw InputError(*problem);
  }
  messages_ = std::make_unique<MessagesFile>(options_.messages_file);
  auto host = std::make_shared<ConsoleHost>(locale_);
  input_.host = host;
  input_.timeout_seconds = options_.timeout_seconds;
  input_.max_output_bytes = options_.max_output_bytes;
  input_.settings = MakeSettings(options_, schema);
  if (mustache_) {
    // A time fixed through SourceDateEpoch wins over the clock, so repeated runs can produce the
    // same text.
    model_settings_ = ModelSettingsOf(input_.settings, input_.fixed_now.value_or(host->Now()));
    // Points into this job's own types_, which must therefore stay in place and unchanged while
    // model_settings_ is used.
    model_settings_.types = types_ ? &*types_ : nullptr;
    for (const jobs::SelectedObject& s : selected_) descriptors_.push_back(s.descriptor);
    // With --print-data nothing is rendered: Run prints the model straight from descriptors_ and
    // model_settings_.
    if (!options_.print_data) mustache_->SetObjects(descriptors_, model_settings_, locale_, Jobs());
  }
}

// Identifies the manifest this job writes by folder and template. The folder is made absolute and
// canonical, so "gen" and "./gen" give equal entries; weakly_canonical also accepts a folder that
// does not exist yet. If it fails, the path is only tidied as text. Jobs without --out have no
// entry.
std::optional<GenerateJob::ManifestEntry> GenerateJob::Entry() const {
  if (options_.out.empty()) return std::nullopt;
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::absolute(options_.out), error);
  if (error) folder = fs::absolute(options_.out).lexically_normal();
  return ManifestEntry{folder.string(), ManifestKey(options_.template_path)};
}

// Replaces the set of paths that Prepare computed, so it must be called after Prepare and before
// Run, which passes both values on to the writing phase.
void GenerateJob::ShareEntry(std::set<std::string> named, bool finds_stale) {
  every_path_ = std::move(named);
  finds_stale_ = finds_stale;
}

unsigned GenerateJob::Jobs() const {
  // 0 means one worker per hardware thread. hardware_concurrency may itself answer 0 when it
  // cannot tell, hence the floor of 1.
  return options_.jobs != 0 ? options_.jobs : std::max(1u, std::thread::hardware_concurrency());
}

// A Mustache template that does not parse stops the job before any run,
// as a template error.
bool GenerateJob::StoppedByTemplateError(Console& console) const {
  if (!mustache_ || !mustache_->Error()) return false;
  const mustache::TemplateError& error = *mustache_->Error();
  ShownMessage message = TemplateErrorMessage(error);
  console.Message(MessagePlace(error.File(), message), OneLineText(message.text));
  messages_->Write(MessageJson(error.File(), message));
  return true;
}

// Replaces the code of a completed run with what --post makes of it. When --post fails, the run
// becomes a failure and its code is emptied, so unformatted text is neither printed nor written in
// its place.
void GenerateJob::PipeThroughPost(RunResult& run, const std::string& path) const {
  if (!post_ || run.status != kExitOk) return;
  jobs::PostResult formatted = post_->Run(run.code, path);
  if (formatted.ok) {
    run.code = std::move(formatted.text);
    return;
  }
  run.status = kExitFailure;
  run.failure = formatted.failure;
  run.code.clear();
}

FileReport GenerateJob::WriteObjectFile(std::size_t index, const std::string& text) const {
  const fs::path relative = paths_[index];
  // A name pattern may put files into subfolders. They are made just before the file, and not
  // under --check, which must leave the disk as it is. Two workers may ask for the same folder:
  // create_directories does not treat an existing one as an error.
  if (relative.has_parent_path() && !options_.check) {
    std::error_code error;
    fs::create_directories(fs::path(options_.out) / relative.parent_path(), error);
    if (error) {
      FileReport report;
      report.status = kExitBadInput;
      report.errors.push_back("cannot create the folder " +
                              (fs::path(options_.out) / relative.parent_path()).string() + ": " +
                              error.message());
      return report;
    }
  }
  return folder_->Write(paths_[index], text);
}

// On the worker thread, right after the object's run. Only a completed
// run is formatted and replaces its file.
void GenerateJob::FinishRun(std::size_t index, RunResult& run) const {
  if (!options_.into.empty()) return;  // formatted and written as one text
  if (options_.out.empty()) {
    // There is no file here, so --post is given the name the object would have, such as
    // "Orders.cs" for Orders with the extension ".cs".
    PipeThroughPost(run, selected_[index].name + extension_);
    return;
  }
  PipeThroughPost(run, (fs::path(options_.out) / paths_[index]).string());
}

void GenerateJob::Show(Console& console, const std::string& template_name,
                       const RunResult& run) const {
  for (const ShownMessage& message : run.messages) {
    console.Message(MessagePlace(template_name, message), OneLineText(message.text));
    messages_->Write(MessageJson(template_name, message));
  }
  if (!run.failure.empty()) console.Error(run.failure);
}

int GenerateJob::ShowReport(Console& console, const FileReport& report,
                            const std::vector<OutputSummary*>& summaries) const {
  for (const std::string& error : report.errors) console.Error(error);
  Count(report, summaries);
  // The diff goes to standard output, apart from the errors, so it can be piped or saved by
  // itself.
  std::cout << report.diff << std::flush;
  return report.status;
}

int GenerateJob::WriteInto(Console& console, const std::string& text,
                           const std::vector<OutputSummary*>& summaries) const {
  RunResult whole;
  whole.code = text;
  // The gathered text is formatted once as a whole, so --post sees the header, the objects and the
  // footer together.
  PipeThroughPost(whole, options_.into);
  if (whole.status != kExitOk) {
    console.Error(whole.failure);
    return whole.status;
  }
  // folder_ was built on the parent path of --into, so only the file name is passed; the full path
  // would repeat the folder.
  return ShowReport(console, folder_->Write(fs::path(options_.into).filename(), whole.code),
                    summaries);
}

// With --lint: shows the templates' warnings; true when --strict stops
// the job for them.
bool GenerateJob::StoppedByLint(Console& console) const {
  if (!options_.lint) return false;
  std::size_t warnings = ShowLintWarnings(script_.name, script_.lines, console, *messages_);
  for (const std::optional<Template>& other : {header_, footer_}) {
    if (other) warnings += ShowLintWarnings(other->name, other->lines, console, *messages_);
  }
  // Without --strict the warnings are shown and the job goes on.
  if (warnings == 0 || !options_.strict) return false;
  console.Error("the template has lint warnings, and --strict stops before any run");
  return true;
}

// A header or footer: one run with no table.
void GenerateJob::RunAlone(const std::optional<Template>& script, Console& console,
                           Progress& progress) const {
  if (!script || Interrupted()) return;
  // A copy, so that pointing it at the header or footer leaves the shared input_ unchanged for the
  // other runs.
  RunInput input = input_;
  input.script = &script->lines;
  RunResult run = RunObject(input, CTable::create());
  Show(console, script->name, run);
  if (run.status == kExitTimeout) {
    console.Error(TimeoutText(script->name, *options_.timeout_seconds));
  }
  if (run.output_limit) console.Error(OutputLimitText(script->name, options_.max_output_bytes));
  progress.status = std::max(progress.status, run.status);
  // Added even when the run failed; Run writes the gathered text only if the final status is
  // kExitOk. CheckOptions admits a header or footer only with --into, so this text always has a
  // file to go to.
  progress.gathered += run.code;
}

void GenerateJob::RunObjects(Console& console, const std::vector<OutputSummary*>& summaries,
                             Progress& progress) const {
  const bool into = !options_.into.empty();
  // Built in the order of selected_, so the index that RunBatch passes back also fits paths_ and
  // the Mustache objects.
  std::vector<BatchObject> objects;
  for (const jobs::SelectedObject& s : selected_) {
    objects.push_back({s.name, AsTable(*s.descriptor)});
  }
  RunInput input = input_;
  input.script = &script_.lines;
  RunOne run_one = [&](std::size_t index) {
    return mustache_ ? mustache_->RenderObject(index) : RunObject(input, objects[index].table);
  };
  // Formatting comes before writing and may turn a completed run into a failed one, which is why
  // the status is tested after FinishRun. With --into or standard output there is no file per
  // object and the report stays empty.
  FinishObject finish = [&](std::size_t index, RunResult& run) {
    FinishRun(index, run);
    if (!folder_ || into) return FileReport{};
    if (run.status != kExitOk) return FailedFile();  // only a completed run replaces its file
    return WriteObjectFile(index, run.code);
  };
  // This callback receives results in selection order, whichever worker ends first. That keeps
  // messages, printed code and gathered text the same from run to run.
  RunBatch(objects, run_one, Jobs(), console, finish, [&](std::size_t index, BatchResult&& result) {
    const RunResult& run = result.run;
    Show(console, script_.name, run);
    if (run.status == kExitTimeout) {
      console.Error(TimeoutText(objects[index].name, *options_.timeout_seconds));
    }
    if (run.output_limit) {
      console.Error(OutputLimitText(objects[index].name, options_.max_output_bytes));
    }
    progress.status = std::max(progress.status, run.status);
    if (into) {
      progress.gathered += run.code;  // its file is counted once, when written
    } else if (folder_) {
      // A write can fail after a good run, so the file's status is merged with the run's.
      progress.status = std::max(progress.status, ShowReport(console, result.file, summaries));
    } else {
      std::cout << run.code << std::flush;
    }
  });
}

// A Mustache template with --into renders once over the whole schema: it
// walks {{#objects}} itself, so it can write what comes before, between
// and after the objects.
void GenerateJob::RenderWhole(Console& console, Progress& progress) const {
  if (Interrupted()) return;
  // Renders the objects that Prepare handed over through SetObjects, so a selection narrows this
  // output too.
  RunResult run = mustache_->RenderSchema();
  Show(console, script_.name, run);
  progress.status = std::max(progress.status, run.status);
  progress.gathered += run.code;
}

int GenerateJob::Run(Console& console, const std::vector<OutputSummary*>& summaries) {
  // Answered before linting, locking or making a folder, so printing the data has no effect on the
  // disk here.
  if (options_.print_data) {
    std::cout << mustache::ModelJson(descriptors_, model_settings_) << std::flush;
    return kExitOk;
  }
  // Both checks come before the folder is made, so a rejected template leaves no empty folder.
  // Lint runs first, and if it stops the job the parse error is not shown.
  if (StoppedByLint(console) || StoppedByTemplateError(console)) return kExitStopped;
  if (folder_) {
    // Makes the folder. It must come before BeginWriting, because the lock file lives inside it.
    if (auto problem = folder_->Prepare()) {
      console.Error(*problem);
      return kExitBadInput;
    }
  }
  // Held until this job's files and manifest are written, and no longer:
  // a later job of the project may write into the same folder.
  std::optional<WritingPhase> writing;
  if (int status = BeginWriting(console, writing); status != kExitOk) return status;
  ran_ = true;
  Progress progress;
  // Header, objects and footer append to the same gathered text, so the order of these calls is
  // the order of the written file.
  RunAlone(header_, console, progress);
  if (mustache_ && !options_.into.empty()) {
    RenderWhole(console, progress);
  } else {
    RunObjects(console, summaries, progress);
  }
  RunAlone(footer_, console, progress);
  console.EndProgress();
  int status = progress.status;
  // One failed object keeps the whole --into file from being written, and an existing one stays as
  // it was. With --out each object succeeds or fails by itself.
  if (!options_.into.empty() && status == kExitOk && !Interrupted()) {
    status = WriteInto(console, progress.gathered, summaries);
  }
  if (auto problem = messages_->Problem()) {
    console.Error(*problem);
    status = std::max<int>(status, kExitBadInput);
  }
  // Reached after failed runs as well, so the manifest and the counts still cover the files that
  // were written.
  if (writing) status = std::max(status, writing->Finish(every_path_, summaries, console));
  // Set last: an interrupt outranks whatever status the steps above had reached.
  if (Interrupted()) status = InterruptedStatus();
  return status;
}

// With --out: the folder's lock, dead runs' leftovers and the manifest;
// for every file written, a target that is not a regular file is refused
// before anything is written.
int GenerateJob::BeginWriting(Console& console, std::optional<WritingPhase>& writing) const {
  if (!folder_) return kExitOk;
  if (!options_.out.empty()) {
    try {
      writing =
          WritingPhase::Begin({options_.out, options_.check, options_.prune, options_.drop_orphans,
                               ManifestKey(options_.template_path), finds_stale_},
                              paths_, console);
    } catch (const std::runtime_error& error) {
      console.Error(error.what());
      return kExitBadInput;
    }
    // An empty phase without an exception means that a signal ended the wait for the lock.
    if (!writing) return InterruptedStatus();
  }
  std::vector<std::string> targets = paths_;
  // With --into paths_ is empty, and the one target is the file's name within folder_.
  if (!options_.into.empty()) targets = {fs::path(options_.into).filename().string()};
  if (auto problem = folder_->CheckTargets(targets)) {
    console.Error(*problem);
    return kExitBadInput;
  }
  return kExitOk;
}

}  // namespace wendro::cli

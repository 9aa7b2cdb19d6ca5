// The order of the work: every input is read and checked first (template,
// schema, selection, file names, the output folder, the messages file), so
// that bad input ends with status 2 before any run; then the batch runs and
// each result is handed on in selection order: its messages, its failure,
// then its code to standard output or its file.
#include "cli/generate_command.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "cli/batch.h"
#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/file_names.h"
#include "cli/inputs.h"
#include "cli/lint_command.h"
#include "cli/message_format.h"
#include "cli/messages_file.h"
#include "cli/mustache_run.h"
#include "cli/output_folder.h"
#include "cli/writing_phase.h"
#include "jobs/job_error.h"
#include "jobs/object_selection.h"
#include "wendro/console_host.h"

namespace wendro::cli {
namespace {

Text Pick(const std::optional<std::string>& given, const std::optional<Text>& from_schema) {
  if (given) return FromUtf8(*given);
  return from_schema.value_or(Text());
}

GeneratorSettings MakeSettings(const GenerateOptions& o, const sources::Schema& schema) {
  GeneratorSettings s;
  s.server = Pick(o.text.server, schema.server);
  s.database = Pick(o.text.database, schema.database);
  s.connection_string = Pick(o.text.connection_string, schema.connection_string);
  s.author = Pick(o.text.author, schema.author);
  s.legal = Pick(o.text.legal, schema.legal);
  s.owner = Pick(o.text.owner, schema.owner);
  s.tab_width = o.tab_width.value_or(schema.tab_width.value_or(3));
  s.type_database = o.type_database ? static_cast<enmDBType>(*o.type_database)
                                    : schema.type_database.value_or(enmDBType::SQLServer);
  return s;
}

jobs::SelectionRequest SelectionOf(const GenerateOptions& o) {
  jobs::SelectionRequest request;
  if (!o.kind.empty()) request.kinds = jobs::ParseKinds(o.kind);
  request.tables = o.source.tables;
  request.include = o.include;
  request.exclude = o.exclude;
  return request;
}

unsigned Jobs(const GenerateOptions& o) {
  return o.jobs != 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
}

void CheckOptions(const GenerateOptions& o) {
  if (!IsMustacheTemplate(o.template_path) && (!o.types_file.empty() || o.print_data)) {
    throw InputError(std::string(o.print_data ? "--print-data" : "--types") +
                     " is for Mustache templates: give a --template whose name ends in .mustache");
  }
  if (o.print_data && (!o.out.empty() || o.check)) {
    throw InputError(
        "--print-data prints the data instead of generating: leave out --out and --check");
  }
  if (o.out.empty() && (o.check || o.drop_orphans || o.prune || !o.ext.empty())) {
    throw InputError(std::string(o.check          ? "--check"
                                 : o.drop_orphans ? "--drop-orphans"
                                 : o.prune        ? "--prune"
                                                  : "--ext") +
                     " needs --out DIR");
  }
  if (o.strict && !o.lint) throw InputError("--strict needs --lint");
  if (o.template_path == "-" && o.source.schema_file == "-") {
    throw InputError("the template and the schema cannot both be read from standard input");
  }
}

// The file name every object of the schema would have, whether selected
// or not: a file of an object that still exists is never stale.
std::set<std::string> NamesOfEveryObject(const sources::Schema& schema,
                                         const std::string& extension) {
  std::set<std::string> names;
  auto add = [&](const auto& list) {
    for (const auto& d : list) names.insert(ToUtf8(d->Name()) + extension);
  };
  add(schema.tables);
  add(schema.views);
  add(schema.procedures);
  return names;
}

// One file name per object, each safe inside the folder and none shared.
std::vector<std::string> FileNames(const std::vector<jobs::SelectedObject>& objects,
                                   const std::string& extension, std::size_t name_limit) {
  std::vector<std::string> names;
  std::map<std::string, std::string> taken;  // lower-case file name -> object
  for (const jobs::SelectedObject& object : objects) {
    std::string file = object.name + extension;
    auto reason = UnsafeFileNameReason(object.name);
    if (!reason) reason = TooLongReason(file, name_limit);
    if (reason) {
      throw InputError("the name \"" + object.name + "\" cannot be a file name in --out: " +
                       *reason + "; leave it out with --table, or generate it to standard output");
    }
    std::string key = ToUtf8(Locale::Default()->ToLower(FromUtf8(file)));
    auto [at, inserted] = taken.emplace(key, object.name);
    if (!inserted) {
      throw InputError("\"" + at->second + "\" and \"" + object.name +
                       "\" would both be written to " + file + "; select one of them with --table");
    }
    names.push_back(std::move(file));
  }
  return names;
}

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

}  // namespace

int RunGenerateCommand(const GenerateOptions& o) {
  Console console = Console::ForStandardError(o.quiet);
  CatchInterrupt();
  try {
    CheckOptions(o);
    std::shared_ptr<const Locale> locale = ChooseLocale(o.locale);
    std::optional<Date> fixed_now = SourceDateEpoch();
    Text template_text = ReadTemplate(o.template_path);
    std::optional<MustacheRun> mustache_run;
    if (IsMustacheTemplate(o.template_path)) mustache_run.emplace(o.template_path, template_text);
    ScriptLines script(mustache_run ? Text() : std::move(template_text));
    std::optional<mustache::LanguageTypes> types;
    if (!o.types_file.empty()) types = ReadLanguageTypes(o.types_file);
    jobs::SelectionRequest selection = SelectionOf(o);
    sources::Schema schema = ReadSchema(o.source);
    std::vector<jobs::SelectedObject> selected = jobs::SelectObjects(schema, selection);
    auto host = std::make_shared<ConsoleHost>(locale);
    if (mustache_run) {
      mustache::ModelSettings settings =
          ModelSettingsOf(MakeSettings(o, schema), fixed_now.value_or(host->Now()));
      settings.types = types ? &*types : nullptr;
      std::vector<std::shared_ptr<CDescriptor>> descriptors;
      for (const jobs::SelectedObject& s : selected) descriptors.push_back(s.descriptor);
      if (o.print_data) {
        std::cout << mustache::ModelJson(descriptors, settings) << std::flush;
        return kExitOk;
      }
      mustache_run->SetObjects(descriptors, settings, locale, Jobs(o));
    }

    std::optional<OutputFolder> folder;
    std::optional<WritingPhase> writing;
    std::vector<std::string> file_names;
    const std::string extension = OutputExtension(o.template_path, o.ext);
    if (!o.out.empty()) {
      file_names = FileNames(selected, extension, FileNameLimit(o.out));
      folder.emplace(OutputOptions{o.out, o.check, o.drop_orphans});
      if (auto problem = folder->Prepare()) throw InputError(*problem);
      try {
        writing = WritingPhase::Begin(
            {o.out, o.check, o.prune, o.drop_orphans, ManifestKey(o.template_path)}, file_names,
            console);
      } catch (const std::runtime_error& error) {
        throw InputError(error.what());
      }
      if (!writing) return InterruptedStatus();
      if (auto problem = folder->CheckTargets(file_names)) throw InputError(*problem);
    }
    MessagesFile messages(o.messages_file);
    if (o.lint && ShowLintWarnings(TemplateName(o.template_path), script, console, messages) > 0 &&
        o.strict) {
      console.Error("the template has lint warnings, and --strict stops before any run");
      return kExitStopped;
    }
    if (mustache_run && mustache_run->Error()) {
      const mustache::TemplateError& error = *mustache_run->Error();
      ShownMessage message = TemplateErrorMessage(error);
      console.Message(MessagePlace(error.File(), message), OneLineText(message.text));
      messages.Write(MessageJson(error.File(), message));
      return kExitStopped;
    }

    RunInput input;
    input.script = &script;
    input.host = host;
    input.fixed_now = fixed_now;
    input.timeout_seconds = o.timeout_seconds;
    input.max_output_bytes = o.max_output_bytes;
    input.settings = MakeSettings(o, schema);

    std::vector<BatchObject> objects;
    for (const jobs::SelectedObject& s : selected) {
      objects.push_back({s.name, AsTable(*s.descriptor)});
    }
    const std::string template_name = TemplateName(o.template_path);
    int status = kExitOk;
    const unsigned jobs = Jobs(o);
    FinishObject write_file;
    if (folder) {
      write_file = [&](std::size_t index, const RunResult& run) {
        // Only a completed run replaces its file.
        return run.status == kExitOk ? folder->Write(file_names[index], run.code) : FileReport{};
      };
    }
    OutputSummary summary;
    RunOne run_one = [&](std::size_t index) {
      return mustache_run ? mustache_run->RenderObject(index)
                          : RunObject(input, objects[index].table);
    };
    RunBatch(objects, run_one, jobs, console, write_file,
             [&](std::size_t index, BatchResult&& result) {
               const RunResult& run = result.run;
               for (const ShownMessage& message : run.messages) {
                 console.Message(MessagePlace(template_name, message), OneLineText(message.text));
                 messages.Write(MessageJson(template_name, message));
               }
               if (!run.failure.empty()) console.Error(run.failure);
               if (run.status == kExitTimeout) {
                 console.Error(TimeoutText(objects[index].name, *o.timeout_seconds));
               }
               if (run.output_limit) {
                 console.Error(OutputLimitText(objects[index].name, o.max_output_bytes));
               }
               for (const std::string& error : result.file.errors) console.Error(error);
               status = std::max({status, run.status, result.file.status});
               summary.Count(result.file);
               std::cout << (folder ? result.file.diff : run.code) << std::flush;
             });
    console.EndProgress();
    if (auto problem = messages.Problem()) {
      console.Error(*problem);
      status = std::max<int>(status, kExitBadInput);
    }
    if (writing) {
      status = std::max(status,
                        writing->Finish(NamesOfEveryObject(schema, extension), summary, console));
    }
    if (Interrupted()) status = InterruptedStatus();
    if (folder && !o.quiet) console.Line(summary.Text());
    return status;
  } catch (const InputError& error) {
    console.EndProgress();
    console.Error(error.what());
    return kExitBadInput;
  } catch (const jobs::JobError& error) {
    console.EndProgress();
    console.Error(error.what());
    return kExitBadInput;
  }
}

}  // namespace wendro::cli

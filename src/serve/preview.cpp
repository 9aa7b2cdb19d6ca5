// A preview run: the command's runs with a deadline, an output limit and
// the test for a newer edit, plus the linter's warnings for a classic
// template.
#include "serve/preview.h"

#include <optional>
#include <sstream>

#include "cli/cancellation.h"
#include "cli/inputs.h"
#include "cli/mustache_run.h"
#include "cli/run_object.h"
#include "jobs/run_host.h"
#include "jobs/script_lines.h"
#include "lint/lint.h"
#include "wendro/error.h"
#include "wendro/generator.h"

namespace wendro::serve {

namespace {

void AddMessage(PreviewResult& result, const jobs::LineColumn& where, std::string severity,
                std::string text) {
  result.messages.push_back({where.line, where.column, std::move(severity), std::move(text)});
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// The characters of the generator's Code, asked at every step: only the
// units added since the last step are counted. Code holds UTF-16 code
// units, and a surrogate pair is one character.
class CharacterMeter {
 public:
  std::uint64_t Count(const Text& code) {
    if (code.size() < counted_units_) {  // emptied: count again from the start
      counted_units_ = 0;
      characters_ = 0;
    }
    for (; counted_units_ < code.size(); ++counted_units_) {
      char16_t unit = code[counted_units_];
      characters_ += unit < 0xDC00 || unit > 0xDFFF;
    }
    return characters_;
  }

 private:
  std::size_t counted_units_ = 0;
  std::uint64_t characters_ = 0;
};

// UTF-8 text (a Mustache render): every byte but a continuation byte
// starts a character.
std::uint64_t Characters(const std::string& code) {
  std::uint64_t count = 0;
  for (char byte : code) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

void AddTooLong(PreviewResult& result, const jobs::LineColumn& where,
                const jobs::SelectedObject& object, std::uint64_t limit) {
  result.outcome = "too-long";
  AddMessage(result, where, "error",
             "the preview of " + object.name + " was stopped: its output passed " +
                 std::to_string(limit) + " characters (--max-output)");
}

// What stops a generator's run before its end, asked at every step: the
// deadline, the output limit, a newer edit. The first that holds cancels
// the run, and the step it stopped at is kept for the message.
class RunGuard {
 public:
  RunGuard(const PreviewContext& context, CWendro& generator)
      : context_(context), generator_(generator), clock_(context.limits.timeout_seconds) {}

  void Step() {
    if (stop_) return;
    if (clock_.ShouldStop() != cli::StopReason::kNone) {
      stop_ = "timeout";
    } else if (meter_.Count(generator_.Code()) > context_.limits.max_output_characters) {
      stop_ = "too-long";
    } else if (context_.superseded && context_.superseded()) {
      stop_ = "superseded";
    }
    if (!stop_) return;
    stopped_at_ = generator_.CursorPos();
    generator_.CancelTrad();
  }

  const std::optional<std::string>& Stop() const { return stop_; }
  int32_t StoppedAt() const { return stopped_at_; }

 private:
  const PreviewContext& context_;
  CWendro& generator_;
  cli::RunClock clock_;
  CharacterMeter meter_;
  std::optional<std::string> stop_;
  int32_t stopped_at_ = 1;
};

void AddShown(PreviewResult& result, const std::vector<jobs::ShownMessage>& shown) {
  for (const jobs::ShownMessage& message : shown) {
    AddMessage(result, message.where, "error", ToUtf8(message.text));
  }
}

// One object through the generator. Returns false when the preview must
// not go on to the next object.
bool RunClassic(const PreviewContext& context, const jobs::ScriptLines& lines,
                const jobs::SelectedObject& object, PreviewResult& result) {
  auto host = std::make_shared<jobs::RunHost>(context.host, lines, cli::SourceDateEpoch());
  auto generator = CWendro::create(host);
  host->Attach(generator.get());
  ApplySettings(context.settings, *generator);

  RunGuard guard(context, *generator);
  generator->OnProgress([&guard](int32_t) { guard.Step(); });

  std::string outcome = "ok";
  try {
    generator->Table(cli::AsTable(*object.descriptor));
    generator->Script(lines.Script());
    if (generator->Generate()) outcome = "stopped";
  } catch (const AutomationError& error) {
    outcome = "failed";
    AddMessage(result, lines.At(generator->CursorPos()), "error",
               "[" + std::to_string(error.Number()) + "] " + ToUtf8(error.Description()));
  }
  if (guard.Stop()) outcome = *guard.Stop();
  result.code += ToUtf8(generator->Code());
  AddShown(result, host->TakeMessages());
  // Placed at the step that ran when the run was stopped: in the loop.
  const jobs::LineColumn where = lines.At(guard.StoppedAt());
  if (outcome == "timeout") {
    AddMessage(result, where, "error",
               "the preview of " + object.name + " was stopped after " +
                   Seconds(context.limits.timeout_seconds) + " s (an endless loop?)");
  } else if (outcome == "too-long") {
    AddTooLong(result, where, object, context.limits.max_output_characters);
  }
  if (outcome != "ok" && result.outcome == "ok") result.outcome = outcome;
  return outcome == "ok" || outcome == "stopped" || outcome == "failed";
}

void PreviewClassic(const PreviewContext& context, const PreviewRequest& request,
                    PreviewResult& result) {
  jobs::ScriptLines lines(request.template_text);
  for (const lint::Warning& warning : lint::LintTemplate(request.template_text)) {
    AddMessage(result, lines.At(warning.position), "warning", ToUtf8(warning.text));
  }
  for (const jobs::SelectedObject* object : request.objects) {
    if (!RunClassic(context, lines, *object, result)) break;
  }
}

void PreviewMustache(const PreviewContext& context, const PreviewRequest& request,
                     PreviewResult& result) {
  // A template not from a file reads its partials from the current
  // folder, as one from standard input does.
  cli::MustacheRun run(request.template_path.empty() ? "-" : request.template_path,
                       request.template_text);
  if (run.Error()) {
    jobs::ShownMessage message = cli::TemplateErrorMessage(*run.Error());
    AddShown(result, {message});
    result.outcome = "stopped";
    return;
  }
  std::vector<std::shared_ptr<CDescriptor>> descriptors;
  for (const jobs::SelectedObject* object : request.objects) {
    descriptors.push_back(object->descriptor);
  }
  Date now = cli::SourceDateEpoch().value_or(context.host->Now());
  mustache::ModelSettings settings = cli::ModelSettingsOf(context.settings, now);
  settings.types = context.types.get();
  run.SetObjects(descriptors, settings, context.locale, 1);
  std::uint64_t characters = 0;
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    if (context.superseded && context.superseded()) {
      result.outcome = "superseded";
      return;
    }
    cli::RunResult rendered = run.RenderObject(i);
    result.code += rendered.code;
    AddShown(result, rendered.messages);
    if (!rendered.failure.empty()) {
      AddMessage(result, {1, 1}, "error", rendered.failure);
      if (result.outcome == "ok") result.outcome = "stopped";
    }
    characters += Characters(rendered.code);
    if (characters > context.limits.max_output_characters) {
      AddTooLong(result, {1, 1}, *request.objects[i], context.limits.max_output_characters);
      return;
    }
  }
}

}  // namespace

PreviewResult RunPreview(const PreviewContext& context, const PreviewRequest& request) {
  PreviewResult result;
  try {
    if (request.mustache || cli::IsMustacheTemplate(request.template_path)) {
      PreviewMustache(context, request, result);
    } else {
      PreviewClassic(context, request, result);
    }
  } catch (const cli::InputError& error) {
    result.outcome = "failed";
    AddMessage(result, {1, 1}, "error", error.what());
  }
  return result;
}

}  // namespace wendro::serve

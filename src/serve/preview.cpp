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

  cli::RunClock clock(context.limits.timeout_seconds);
  std::optional<std::string> stop;
  CWendro* raw = generator.get();
  std::size_t limit = context.limits.max_output_units;
  generator->OnProgress([&](int32_t) {
    if (stop) return;
    if (clock.ShouldStop() != cli::StopReason::kNone) {
      stop = "timeout";
    } else if (raw->Code().size() > limit) {
      stop = "too-long";
    } else if (context.superseded && context.superseded()) {
      stop = "superseded";
    }
    if (stop) raw->CancelTrad();
  });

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
  if (stop) outcome = *stop;
  result.code += ToUtf8(generator->Code());
  AddShown(result, host->TakeMessages());
  if (outcome == "timeout") {
    AddMessage(result, {1, 1}, "error",
               "the preview of " + object.name + " was stopped after " +
                   Seconds(context.limits.timeout_seconds) + " s (an endless loop?)");
  } else if (outcome == "too-long") {
    AddMessage(result, {1, 1}, "error",
               "the preview of " + object.name + " was stopped: its output passed " +
                   std::to_string(limit) + " characters");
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
  cli::MustacheRun run(request.template_path, request.template_text);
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
  run.SetObjects(descriptors, cli::ModelSettingsOf(context.settings, now), context.locale, 1);
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    if (context.superseded && context.superseded()) {
      result.outcome = "superseded";
      return;
    }
    cli::RunResult rendered = run.RenderObject(i);
    result.code += rendered.code;
    AddShown(result, rendered.messages);
    if (result.code.size() > context.limits.max_output_units) {
      result.outcome = "too-long";
      AddMessage(result, {1, 1}, "error", "the preview was stopped: its output is too long");
      return;
    }
  }
}

}  // namespace

PreviewResult RunPreview(const PreviewContext& context, const PreviewRequest& request) {
  PreviewResult result;
  try {
    if (cli::IsMustacheTemplate(request.template_path)) {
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

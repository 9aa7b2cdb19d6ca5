// One preview: the template as the editor holds it, run over one object or
// over every listed object, the way `wendro generate` runs it.
//
// A preview runs while the user types, so it must never hang the server:
// each run has a deadline and an output limit, and it stops as soon as a
// newer edit has arrived (the `superseded` test, asked at every step of
// the script). A stopped run still gives the messages shown so far.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jobs/object_selection.h"
#include "mustache/language_types.h"
#include "wendro/generator_settings.h"
#include "wendro/host.h"
#include "wendro/locale.h"
#include "wendro/value.h"

namespace wendro::serve {

struct PreviewLimits {
  double timeout_seconds = 2;
  std::uint64_t max_output_characters = 4 << 20;
};

struct PreviewRequest {
  std::string template_path;  // decides the language (.mustache) and the partials' folder
  Text template_text;
  std::vector<const jobs::SelectedObject*> objects;  // in order
  bool mustache = false;  // Mustache whatever the name says (for a template not from a file)
};

struct PreviewMessage {
  int32_t line = 1;
  int32_t column = 1;
  std::string severity;  // "error" (a message of the run) or "warning" (the linter's)
  std::string text;
};

struct PreviewResult {
  std::string code;  // the outputs of the objects one after the other
  std::vector<PreviewMessage> messages;
  // "ok", "stopped" (a template error), "failed" (an automation error),
  // "timeout", "too-long" (the output limit), "superseded".
  std::string outcome = "ok";
};

struct PreviewContext {
  std::shared_ptr<Host> host;  // shared by every run
  GeneratorSettings settings;
  std::shared_ptr<const Locale> locale;
  PreviewLimits limits;
  std::function<bool()> superseded;                      // true once a newer edit has arrived
  std::shared_ptr<const mustache::LanguageTypes> types;  // a Mustache field's langType
};

PreviewResult RunPreview(const PreviewContext& context, const PreviewRequest& request);

}  // namespace wendro::serve

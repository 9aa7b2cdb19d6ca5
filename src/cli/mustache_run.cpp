// Reading a Mustache template and its data, and rendering per object.
#include "cli/mustache_run.h"

#include <filesystem>

#include "cli/exit_status.h"
#include "cli/files.h"
#include "cli/inputs.h"
#include "mustache/lambdas.h"
#include "mustache/renderer.h"
#include "wendro/host.h"

namespace wendro::cli {

// Loads a Mustache template, builds the data model and renders it for one object or the whole
// schema. The constructor reads the template and its partials, SetObjects must then fill the data,
// and the render calls read both without changing them. Each rendering passes through Finish,
// which turns it into a RunResult.
bool IsMustacheTemplate(const std::string& path) {
  return path.ends_with(".mustache");
}

mustache::LanguageTypes ReadLanguageTypes(const std::string& path) {
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception& error) {
    throw InputError(std::string(error.what()) + " (the --types file)");
  }
  // Stays outside the try block: its InputError already carries the name given, and the handler
  // above would catch it and add a second suffix.
  return ParseLanguageTypes(text, path);
}

mustache::LanguageTypes ParseLanguageTypes(const std::string& json, const std::string& name) {
  try {
    return mustache::LanguageTypes::Parse(json, name);
  } catch (const mustache::LanguageTypesError& error) {
    throw InputError(error.what());
  }
}

MustacheRun::MustacheRun(const std::string& template_path, const Text& template_text)
    : name_(TemplateName(template_path)) {
  const std::filesystem::path folder = template_path == "-"
                                           ? std::filesystem::path(".")
                                           : std::filesystem::absolute(template_path).parent_path();
  try {
    files_.emplace(mustache::TemplateFiles::Read(name_, ToUtf8(template_text), folder));
  } catch (const mustache::TemplateError& error) {
    // A template error is kept, not thrown, and files_ stays empty. Rendering dereferences files_,
    // so it must not be reached in that case.
    error_.emplace(error);
  } catch (const mustache::PartialError& error) {
    throw InputError(error.what());
  }
}

void MustacheRun::SetObjects(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                             const mustache::ModelSettings& settings,
                             std::shared_ptr<const Locale> locale, unsigned jobs) {
  try {
    data_ = mustache::BuildModel(objects, settings, jobs);
  } catch (const mustache::LanguageTypesError& error) {
    throw InputError(error.what());
  }
  // Has to follow BuildModel, whose result replaces data_ whole and would discard lambdas added
  // earlier.
  mustache::AddLambdas(data_, std::move(locale));
}

RunResult MustacheRun::RenderObject(std::size_t position) const {
  return Finish(mustache::Render(*files_, data_, &mustache::ObjectOf(data_, position)));
}

RunResult MustacheRun::RenderSchema() const {
  return Finish(mustache::Render(*files_, data_, nullptr));
}

RunResult MustacheRun::Finish(mustache::Rendering rendering) const {
  RunResult result;
  // The text is moved out before the error is looked at, so a failed run still carries whatever
  // text the rendering returned.
  result.code = std::move(rendering.text);
  if (!rendering.error.empty()) {
    result.status = kExitStopped;
    result.failure = name_ + ": " + rendering.error;
  }
  return result;
}

ShownMessage TemplateErrorMessage(const mustache::TemplateError& error) {
  ShownMessage message;
  message.position = error.Where().character;
  message.where = {error.Where().line, error.Where().column};
  message.caption = u"Wendro";
  message.style = kIconCritical;
  message.text = FromUtf8(error.Text());
  return message;
}

}  // namespace wendro::cli

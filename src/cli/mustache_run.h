// The command's side of a Mustache template: a template whose name ends in
// ".mustache" is rendered over the data model (src/mustache) instead of
// being run by the generator; the rest of the command (the selection, the
// batch, --out with its preserved regions and --check, the messages and
// the exit statuses) treats its results as it treats a generator's.
//
// A template error is found when the template is read, but reported only
// after every other input was read and checked, so that bad input still
// ends with status 2 before a template error ends with status 1, as it
// does for the classic language.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_object.h"
#include "jobs/model_settings.h"
#include "mustache/data_model.h"
#include "mustache/renderer.h"
#include "mustache/template_files.h"

namespace wendro::cli {

// True for a template path ending in ".mustache".
bool IsMustacheTemplate(const std::string& path);

// The --types file; throws InputError.
mustache::LanguageTypes ReadLanguageTypes(const std::string& path);
// Types given as JSON text (a project file's table), named in messages by
// `name`; throws InputError.
mustache::LanguageTypes ParseLanguageTypes(const std::string& json, const std::string& name);

using jobs::ModelSettingsOf;

class MustacheRun {
 public:
  // Reads the partials from the template's folder (the current folder for
  // standard input). Throws InputError for a partial that cannot be read.
  MustacheRun(const std::string& template_path, const Text& template_text);

  // The template error, if the template or a partial does not parse.
  const std::optional<mustache::TemplateError>& Error() const { return error_; }

  // Builds the data of the objects with `jobs` threads, the lambdas cased
  // through the locale. Throws InputError for a type that the language
  // types do not map.
  void SetObjects(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                  const mustache::ModelSettings& settings, std::shared_ptr<const Locale> locale,
                  unsigned jobs);

  // One object's render, with its keys at the top. Safe from several
  // threads at once.
  RunResult RenderObject(std::size_t position) const;
  // One render over the whole schema (--into): the objects are in
  // "objects".
  RunResult RenderSchema() const;

 private:
  RunResult Finish(mustache::Rendering rendering) const;

  std::string name_;  // the template as messages name it
  std::optional<mustache::TemplateFiles> files_;
  std::optional<mustache::TemplateError> error_;
  mustache::Data data_;
};

// The template error as a message of the run: a line on standard error
// and in --messages, at the file, line and column.
ShownMessage TemplateErrorMessage(const mustache::TemplateError& error);

}  // namespace wendro::cli

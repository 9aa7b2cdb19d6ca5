// The library's MustacheTemplate: the command's reading of a template and
// its partials, its data and its render, with failures as AutomationError.
#include "wendro/mustache.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "jobs/model_settings.h"
#include "jobs/whole_file.h"
#include "mustache/data_model.h"
#include "mustache/lambdas.h"
#include "mustache/language_types.h"
#include "mustache/renderer.h"
#include "mustache/template_files.h"
#include "wendro/error.h"

namespace wendro {

// Reads a template with its partials once, then renders it against data built anew from the
// objects and options of each call. ReadFile and FromText fill a Files that the template holds as
// shared and const. RenderEach and Render both get their data from DataOf and pass each result
// through Finish. Failures of reading, parsing types and rendering are turned into AutomationError
// by Fail.
struct MustacheTemplate::Files {
  std::string name;  // the template as messages name it
  mustache::TemplateFiles files;
};

namespace {

using Objects = std::vector<std::shared_ptr<CDescriptor>>;

[[noreturn]] void Fail(const std::string& message) {
  throw AutomationError(ErrorNumber::InvalidProcedureCall, FromUtf8(message));
}

mustache::TemplateFiles ReadFiles(const std::string& name, std::string text,
                                  const std::filesystem::path& folder) {
  try {
    return mustache::TemplateFiles::Read(name, std::move(text), folder);
  } catch (const std::runtime_error& error) {  // TemplateError, PartialError
    Fail(error.what());
  }
}

// Gives nullopt when neither source is set, which DataOf passes on as a null types pointer. An
// empty string counts as not given, so only two non-empty sources conflict.
std::optional<mustache::LanguageTypes> TypesOf(const RenderOptions& options) {
  if (!options.types_file.empty() && !options.types_json.empty()) {
    Fail("the types are given twice, as a file and as text; give one of them");
  }
  if (options.types_json.empty() && options.types_file.empty()) return std::nullopt;
  std::string text = options.types_json;
  std::string name = "types";
  if (!options.types_file.empty()) {
    try {
      text = jobs::ReadWholeFile(options.types_file);
    } catch (const std::runtime_error& error) {
      Fail(std::string(error.what()) + " (the types file)");
    }
    name = options.types_file;
  }
  try {
    return mustache::LanguageTypes::Parse(text, name);
  } catch (const mustache::LanguageTypesError& error) {
    Fail(error.what());
  }
}

// The objects are checked before the types are read, so a null entry is reported as ObjectNotSet
// even when the types are wrong too.
mustache::Data DataOf(const Objects& objects, const RenderOptions& options) {
  for (const auto& object : objects) {
    if (!object) throw AutomationError(ErrorNumber::ObjectNotSet, u"Render: an object is not set");
  }
  std::shared_ptr<Host> host = options.host ? options.host : Host::Default();
  std::optional<mustache::LanguageTypes> types = TypesOf(options);
  mustache::ModelSettings settings = jobs::ModelSettingsOf(options.settings, host->Now());
  // This points into the local optional, so types must stay alive and unchanged while BuildModel
  // reads the settings.
  settings.types = types ? &*types : nullptr;
  mustache::Data data;
  try {
    data = mustache::BuildModel(objects, settings);
  } catch (const mustache::LanguageTypesError& error) {
    Fail(error.what());
  }
  mustache::AddLambdas(data, host->GetLocale());
  return data;
}

// A rendering reports failure through its error text rather than by throwing; a non-empty one
// discards the output and names the template.
std::string Finish(const std::string& name, mustache::Rendering rendering) {
  if (!rendering.error.empty()) Fail(name + ": " + rendering.error);
  return std::move(rendering.text);
}

}  // namespace

MustacheTemplate::MustacheTemplate(std::shared_ptr<const Files> files) : files_(std::move(files)) {}

MustacheTemplate MustacheTemplate::ReadFile(const std::string& path) {
  std::string text;
  try {
    text = jobs::ReadWholeFile(path);
  } catch (const std::runtime_error& error) {
    Fail(std::string(error.what()) + " (the template)");
  }
  // Made absolute first because a bare file name has an empty parent: "a.txt" would give no
  // folder, while its absolute path gives the current directory.
  std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
  return MustacheTemplate(
      std::make_shared<const Files>(Files{path, ReadFiles(path, text, folder)}));
}

// Unlike in ReadFile, the folder is passed on as given, without being made absolute here.
MustacheTemplate MustacheTemplate::FromText(const std::string& text, const std::string& folder) {
  const std::string name = "<template>";
  return MustacheTemplate(
      std::make_shared<const Files>(Files{name, ReadFiles(name, text, folder)}));
}

std::vector<std::string> MustacheTemplate::RenderEach(const Objects& objects,
                                                      const RenderOptions& options) const {
  // The data is built once from all the objects and shared by the renders below.
  mustache::Data data = DataOf(objects, options);
  std::vector<std::string> texts;
  texts.reserve(objects.size());
  // The text at a position belongs to the object at the same position. The first render that fails
  // throws, so the texts already made are lost and no partial list is returned.
  for (std::size_t position = 0; position < objects.size(); ++position) {
    texts.push_back(Finish(
        files_->name, mustache::Render(files_->files, data, &mustache::ObjectOf(data, position))));
  }
  return texts;
}

std::string MustacheTemplate::Render(const Objects& objects, const RenderOptions& options) const {
  mustache::Data data = DataOf(objects, options);
  // One render covers the whole list: the null pointer stands where RenderEach passes its current
  // object.
  return Finish(files_->name, mustache::Render(files_->files, data, nullptr));
}

}  // namespace wendro

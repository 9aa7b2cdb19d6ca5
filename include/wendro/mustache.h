// Rendering Mustache templates from a program, as the command renders a
// template whose name ends in ".mustache".
//
// A MustacheTemplate is read once, with every partial it includes (from the
// template's folder, never from outside it) and checked for template errors
// before anything renders; it may then render any number of times, from
// several threads at once. The data a template sees is the command's
// (docs/mustache.md): the objects with their fields, the generator's texts,
// the date and time, and the lambdas (pascal, snake, ...).
//
//   auto entity = wendro::MustacheTemplate::ReadFile("entity.cs.mustache");
//   wendro::RenderOptions options;
//   options.types_file = "csharp.types.json";
//   std::vector<std::string> files = entity.RenderEach(schema.objects, options);
//
// Templates and what they render are UTF-8 text, as the files they come
// from and go to. A failure is an AutomationError 5 whose description is
// the command's message: a template error at its place
// ("entity.cs.mustache:12:3: the section ..."), a partial that cannot be
// read, a field whose type the types do not map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wendro/generator_settings.h"
#include "wendro/host.h"
#include "wendro/schema.h"

namespace wendro {

struct RenderOptions {
  // database, server, author and legal are the data's texts of those
  // names; the other settings do not reach a Mustache template.
  GeneratorSettings settings;
  // Target-language types (the command's --types): the path of a types
  // file, or the same JSON as text (named "types" in messages); give at
  // most one. Without them, fields have no langType.
  std::string types_file;
  std::string types_json;
  // Its clock gives the date and time, its locale the letter case of the
  // lambdas; the default host when none is given.
  std::shared_ptr<Host> host;
};

class MustacheTemplate {
 public:
  // Reads the template at `path` and its partials from its folder.
  static MustacheTemplate ReadFile(const std::string& path);
  // A template given as text; its partials come from `folder`.
  static MustacheTemplate FromText(const std::string& text, const std::string& folder = ".");

  // One render per object, with that object's keys at the top ({{name}},
  // {{#fields}}); the objects are all in {{#objects}}, so an object's place
  // there is its index. As the command's --out.
  std::vector<std::string> RenderEach(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                                      const RenderOptions& options = {}) const;
  // One render over all the objects, walked with {{#objects}}. As the
  // command's --into.
  std::string Render(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                     const RenderOptions& options = {}) const;

 private:
  struct Files;
  explicit MustacheTemplate(std::shared_ptr<const Files> files);
  std::shared_ptr<const Files> files_;
};

}  // namespace wendro

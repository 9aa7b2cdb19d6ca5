// The template is parsed afresh for each render: a parsed template keeps
// the last error in itself while it renders, so one parse shared between
// threads would race.
#include "mustache/renderer.h"

#include <sstream>

#include "mustache/render_context.h"

namespace wendro::mustache {
namespace {

// The one error a parsed template can meet while rendering.
std::string Explain(const std::string& message) {
  if (message.starts_with("Lambda with render argument")) {
    return "a lambda (pascal, camel, snake, kebab, upper, lower, trim, sqlquote, bracket) is "
           "used as {{name}}; use it as a section: {{#pascal}}{{name}}{{/pascal}}";
  }
  return message;
}

}  // namespace

Rendering Render(const TemplateFiles& files, const Data& shared, const Data* object) {
  kainjow::mustache::mustache parsed(files.Text());
  parsed.set_custom_escape([](const std::string& text) { return text; });
  RenderContext context(files, shared);
  if (object != nullptr) context.push(object);
  std::ostringstream out;
  parsed.render(context, out);
  Rendering rendering;
  rendering.text = std::move(out).str();
  if (!parsed.is_valid()) rendering.error = Explain(parsed.error_message());
  return rendering;
}

}  // namespace wendro::mustache

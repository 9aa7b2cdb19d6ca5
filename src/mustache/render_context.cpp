// Name look-up from the innermost data outwards, as Mustache defines it.
#include "mustache/render_context.h"

#include <string_view>

namespace wendro::mustache {
namespace {

// Resolves names against a stack of data pointers that is searched from its last entry to its
// first. Walk follows a dotted name inside one entry and gives null as soon as a part is missing;
// get then tries the whole name again in the next entry out.
const Data* Walk(const Data* data, std::string_view dotted) {
  while (data != nullptr) {
    const auto dot = dotted.find('.');
    data = data->get(std::string(dotted.substr(0, dot)));
    if (dot == std::string_view::npos) return data;
    dotted.remove_prefix(dot + 1);
  }
  return nullptr;
}

}  // namespace

RenderContext::RenderContext(const TemplateFiles& files, const Data& shared) : files_(files) {
  stack_.push_back(&shared);
}

const Data* RenderContext::get(const std::string& name) const {
  // The constructor's first push keeps the stack non-empty as long as pops match pushes.
  if (name == ".") return stack_.back();
  const bool dotted = name.find('.') != std::string::npos;
  for (auto data = stack_.rbegin(); data != stack_.rend(); ++data) {
    const Data* found = dotted ? Walk(*data, name) : (*data)->get(name);
    if (found != nullptr) return found;
  }
  return nullptr;
}

const Data* RenderContext::get_partial(const std::string& name) const {
  return files_.Partial(name);
}

}  // namespace wendro::mustache

// One render of a Mustache template: over the whole schema, or over one
// object of it with that object's keys at the top.
//
// "{{x}}" writes its text as it is: the output is code, not a web page, so
// nothing is escaped for HTML ("{{{x}}}" and "{{&x}}" write the same).
#pragma once

#include <string>

#include "mustache/template_files.h"

namespace wendro::mustache {

struct Rendering {
  std::string text;
  std::string error;  // empty when the render completed
};

// `object` is an element of the shared data's "objects", or nullptr.
Rendering Render(const TemplateFiles& files, const Data& shared, const Data* object);

}  // namespace wendro::mustache

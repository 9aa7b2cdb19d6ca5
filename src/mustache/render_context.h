// The names a template sees while it renders, and where its partials come
// from.
//
// The data of the whole schema is built once and shared, read-only, by
// every render (and every thread). Rendering one object of it with that
// object's keys at the top needs no copy: the object is pushed on the
// context over the shared data, so a name is looked up in the object first
// (and in the sections opened inside it), then in the shared data, where
// the settings, "objects" and the lambdas are. Partials are the template's
// files, never data: "{{> x}}" cannot be redirected by a key of a table.
#pragma once

#include <string>
#include <vector>

#include "mustache/template_files.h"

namespace wendro::mustache {

class RenderContext final : public kainjow::mustache::basic_context<std::string> {
 public:
  RenderContext(const TemplateFiles& files, const Data& shared);

  void push(const Data* data) override { stack_.push_back(data); }
  void pop() override { stack_.pop_back(); }
  // "." is the innermost data; "a.b" looks up "a" then "b" inside it.
  const Data* get(const std::string& name) const override;
  const Data* get_partial(const std::string& name) const override;

 private:
  const TemplateFiles& files_;
  std::vector<const Data*> stack_;  // innermost last
};

}  // namespace wendro::mustache

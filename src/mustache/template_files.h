// A Mustache template with every partial it includes, read and checked
// before anything renders.
//
// Reading starts at the template, reads each partial that it names (see
// partial_tags.h) from the template's folder, then the partials those name,
// each file once, so recursive partials are fine. Every text is parsed once
// here: a template error is found before the first object runs and is
// reported at the file, line and column where the parser stopped. The
// texts are kept for the renderer, which parses them again for each render
// (a parsed template is not safe to share between threads).
#pragma once

#include <kainjow/mustache.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "mustache/text_position.h"

namespace wendro::mustache {

using Data = kainjow::mustache::data;

// A text that does not parse: an unclosed section or tag, a section closed
// that was never opened, a malformed set-delimiter tag.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(std::string file, TextPosition where, std::string text);
  const std::string& File() const { return file_; }
  TextPosition Where() const { return where_; }
  const std::string& Text() const { return text_; }

 private:
  std::string file_;
  TextPosition where_;
  std::string text_;
};

// A partial that cannot be read: missing, unreadable, or outside the
// template's folder. The message names it and the file that includes it.
class PartialError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TemplateFiles {
 public:
  // `name` is the template as messages name it (its path, or <stdin>);
  // partials are read from `folder`. Throws TemplateError or PartialError.
  static TemplateFiles Read(const std::string& name, std::string text,
                            const std::filesystem::path& folder);

  const std::string& Text() const { return text_; }
  // A partial's text as renderer data; nullptr for a name no tag uses.
  const Data* Partial(const std::string& name) const;

 private:
  std::string text_;
  std::unordered_map<std::string, Data> partials_;
};

// Throws TemplateError when the text does not parse; `file` names it.
void CheckParses(const std::string& file, const std::string& text);

}  // namespace wendro::mustache

// NamePattern: the output path of each object, from a pattern such as
// `{owner}/{name:pascal}` (the --name option).
//
// A pattern is literal text with fields in braces: {name}, {owner},
// {kind} (table, view or procedure) and {overload} (empty for the first
// routine of an owner and name, then 2, 3...), each optionally followed by
// a case form after a colon: pascal, camel, snake, kebab, upper, lower
// (the word rules of core/word_case.h). A `/` in the pattern parts
// folders. The pattern is checked when it is parsed, so a misspelt field
// fails before any schema is read; what it gives for each object is
// checked by the caller, which knows the rules of the place it writes to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/word_case.h"
#include "jobs/object_selection.h"
#include "wendro/locale.h"

namespace wendro::jobs {

class NamePattern {
 public:
  // Throws JobError naming the pattern and what is wrong in it.
  explicit NamePattern(std::string pattern = "{name}");

  const std::string& Text() const { return text_; }

  // The parts of the object's path, one per folder level and the file's
  // name last, as the pattern gives them (the extension not added).
  std::vector<std::string> Expand(const SelectedObject& object, const Locale& locale) const;

 private:
  enum class Field { kLiteral, kName, kOwner, kKind, kOverload, kFolderBreak };
  struct Piece {
    Field field = Field::kLiteral;
    std::string literal;
    std::optional<CaseForm> form;
  };

  void ParseField(std::string_view inside);

  std::string text_;
  std::vector<Piece> pieces_;
};

}  // namespace wendro::jobs

// Parsing the pattern into pieces once; expanding it per object.
#include "jobs/name_pattern.h"

#include "jobs/job_error.h"

namespace wendro::jobs {
namespace {

constexpr const char* kFields = "{name}, {owner}, {kind} and {overload}";
constexpr const char* kForms = "pascal, camel, snake, kebab, upper or lower";

}  // namespace

NamePattern::NamePattern(std::string pattern) : text_(std::move(pattern)) {
  std::string literal;
  // Literal characters gather in `literal` until a `/`, a field or the end of the pattern.
  // Flushing before any other piece is pushed keeps the pieces in pattern order. An empty literal
  // adds no piece, and the clear gives the moved-from string a known state again.
  auto flush = [&] {
    if (!literal.empty()) pieces_.push_back({Field::kLiteral, std::move(literal), std::nullopt});
    literal.clear();
  };
  for (std::size_t i = 0; i < text_.size(); ++i) {
    char c = text_[i];
    if (c == '/') {
      flush();
      pieces_.push_back({Field::kFolderBreak, {}, std::nullopt});
    } else if (c == '{') {
      // The first `}` ends the field, so a `/` or a second `{` before it goes to ParseField as
      // part of the field's text and opens neither a folder nor a field.
      std::size_t close = text_.find('}', i);
      if (close == std::string::npos) {
        throw JobError("--name " + text_ + ": a { is not closed; write fields as " + kFields);
      }
      flush();
      ParseField(std::string_view(text_).substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '}') {
      throw JobError("--name " + text_ + ": a } without its {; write fields as " + kFields);
    } else {
      literal += c;
    }
  }
  flush();
}

void NamePattern::ParseField(std::string_view inside) {
  // Without a colon `find` gives npos and the name is all of `inside`, so a shorter name means
  // that a form was written: `name:pascal` gives `name` and `pascal`.
  std::string_view name = inside.substr(0, inside.find(':'));
  Piece piece;
  if (name == "name") {
    piece.field = Field::kName;
  } else if (name == "owner") {
    piece.field = Field::kOwner;
  } else if (name == "kind") {
    piece.field = Field::kKind;
  } else if (name == "overload") {
    piece.field = Field::kOverload;
  } else {
    throw JobError("--name " + text_ + ": {" + std::string(inside) +
                   "} is not a field; the fields are " + kFields);
  }
  if (name.size() < inside.size()) {
    std::string_view form = inside.substr(name.size() + 1);
    piece.form = CaseFormByName(form);
    if (!piece.form) {
      throw JobError("--name " + text_ + ": '" + std::string(form) + "' in {" +
                     std::string(inside) + "} is not a case form; give " + kForms);
    }
  }
  pieces_.push_back(std::move(piece));
}

std::vector<std::string> NamePattern::Expand(const SelectedObject& object,
                                             const Locale& locale) const {
  // One part exists from the start, so each folder break adds one more: `{owner}/{name}` gives
  // `sales` and `users`. An object without an owner leaves its part empty, and a `/` inside a name
  // does not split the part.
  std::vector<std::string> parts(1);
  for (const Piece& piece : pieces_) {
    std::string value;
    switch (piece.field) {
      case Field::kFolderBreak:
        parts.emplace_back();
        continue;
      case Field::kLiteral:
        parts.back() += piece.literal;
        continue;
      case Field::kName:
        value = object.name;
        break;
      case Field::kOwner:
        value = object.owner;
        break;
      case Field::kKind:
        value = KindWord(object.kind);
        break;
      case Field::kOverload:
        value = object.overload == 0 ? "" : std::to_string(object.overload);
        break;
    }
    // Only field values get here; the `continue` of a literal or a folder break has already gone
    // on to the next piece.
    if (piece.form) value = ToUtf8(ToCaseForm(FromUtf8(value), *piece.form, locale));
    parts.back() += value;
  }
  return parts;
}

}  // namespace wendro::jobs

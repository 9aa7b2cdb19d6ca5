// A JSON document read for input files that people write by hand: the
// schema file and the type map.
//
// The JSON library does the lexing and the grammar; this layer builds the
// tree itself from the library's events, so that it can hold what error
// messages need and refuse what those files must not be:
//
// - every value knows where it stands in the text, so a message names the
//   file, the line and the column of the value it is about;
// - a key given twice in one object is an error (the library would keep the
//   last one in silence);
// - nesting is bounded, so a hostile file cannot exhaust the stack of
//   whatever walks or frees the tree;
// - a number beyond the range of a double is an error at its place;
// - a message quotes a value only as a short excerpt of its text, however
//   large the value is.
//
// Every failure is a SourceError whose text starts "NAME:LINE:COLUMN: ".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::sources {

struct JsonMember;

struct JsonValue {
  enum class Kind { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  Kind kind = Kind::Null;
  std::size_t begin = 0, end = 0;  // byte offsets of the value's text
  bool boolean = false;
  int64_t integer = 0;
  uint64_t unsigned_integer = 0;  // a whole number above INT64_MAX
  double number = 0;
  std::string string;
  std::vector<JsonValue> items;     // of an array
  std::vector<JsonMember> members;  // of an object, in the order written

  bool IsInteger() const { return kind == Kind::Integer || kind == Kind::Unsigned; }
  // The member of that key, or nullptr.
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string key;
  std::size_t key_begin = 0;  // byte offset of the key's opening quote
  JsonValue value;
};

// How deep values may nest: the files read here need a handful of levels.
inline constexpr int kMaxJsonDepth = 64;

class JsonDocument {
 public:
  // Called with each complete entry of an array that is a member of the top
  // object, and that member's key; returning true takes the entry out of
  // the tree. A large list is read entry by entry this way, and never
  // stands whole in memory.
  using EntryTaker = std::function<bool(const std::string& list_key, JsonValue& entry)>;

  // `name` (the file's path) starts every message. The text must outlive
  // the document.
  JsonDocument(std::string_view text, std::string name) : text_(text), name_(std::move(name)) {}

  // The top value. Throws SourceError for text that is not JSON, a key
  // given twice, nesting deeper than kMaxJsonDepth and a number beyond the
  // double range.
  JsonValue Parse(const EntryTaker& take_entry = {}) const;

  // "NAME:LINE:COLUMN" of a byte offset (1-based, columns in characters).
  std::string Place(std::size_t offset) const;

  // The value as written, on one line, cut to a few dozen characters.
  std::string Excerpt(const JsonValue& value) const;

  // Throws SourceError("NAME:LINE:COLUMN: " + problem).
  [[noreturn]] void Fail(std::size_t offset, const std::string& problem) const;

 private:
  std::string_view text_;
  std::string name_;
};

}  // namespace wendro::sources

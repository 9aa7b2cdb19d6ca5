// The tree is built from the JSON library's SAX events. The library says
// what each token is but not where it is; since it has checked the grammar
// up to each event, the token's place is found by stepping over the blanks
// and separators after the previous token, and its end by the shape of the
// token (a string runs to its closing quote, a number over its digits).
// Open objects and arrays wait on a stack of their own, so nothing here
// recurses, and the depth bound keeps the finished tree shallow enough for
// its destructor's recursion.
#include "sources/strict_json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <unordered_set>

#include "core/control_escapes.h"

namespace wendro::sources {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kExcerptBytes = 40;

// Cut at a character boundary with "..." added; line breaks and runs of
// blanks become one blank, control characters escapes. Reads no further
// into the text than the excerpt needs.
std::string Shortened(std::string_view text) {
  std::string line;
  for (char c : text) {
    if (line.size() > kExcerptBytes) break;
    bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!blank) {
      line += c;
    } else if (line.empty() || line.back() != ' ') {
      line += ' ';
    }
  }
  if (line.size() > kExcerptBytes) {
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line = line.substr(0, cut) + "...";
  }
  return EscapeControlCharacters(line);
}

// What the library says is wrong, without its numbering and position.
std::string ParseProblem(const std::string& what) {
  auto column = what.find(", column ");
  auto colon = column == std::string::npos ? what.find("] ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

class TreeBuilder {
 public:
  TreeBuilder(const JsonDocument& document, std::string_view text,
              const JsonDocument::EntryTaker& take_entry)
      : document_(document), text_(text), take_entry_(take_entry) {
    if (text_.starts_with("\xEF\xBB\xBF")) cursor_ = 3;  // the library skips a byte order mark
  }

  JsonValue Result() { return std::move(*top_); }

  // The library's SAX interface.
  bool null() { return Done(Scalar(JsonValue::Kind::Null, 4)); }
  bool boolean(bool value) {
    JsonValue& v = Scalar(JsonValue::Kind::Boolean, value ? 4 : 5);
    v.boolean = value;
    return Done(v);
  }
  bool number_integer(int64_t value) {
    JsonValue& v = Number(JsonValue::Kind::Integer);
    v.integer = value;
    return Done(v);
  }
  bool number_unsigned(uint64_t value) {
    bool small = value <= static_cast<uint64_t>(INT64_MAX);
    JsonValue& v = Number(small ? JsonValue::Kind::Integer : JsonValue::Kind::Unsigned);
    v.integer = small ? static_cast<int64_t>(value) : 0;
    v.unsigned_integer = value;
    return Done(v);
  }
  bool number_float(double value, const std::string&) {
    JsonValue& v = Number(JsonValue::Kind::Float);
    v.number = value;
    return Done(v);
  }
  bool string(std::string& value) {
    std::size_t begin = TokenStart();
    pending_ = JsonValue{};
    pending_.kind = JsonValue::Kind::String;
    pending_.begin = begin;
    pending_.end = cursor_ = StringEnd(begin);
    pending_.string = std::move(value);
    return Done(pending_);
  }
  bool binary(Json::binary_t&) { return false; }  // not produced by the text parser

  bool start_object(std::size_t) { return Open(JsonValue::Kind::Object); }
  bool start_array(std::size_t) { return Open(JsonValue::Kind::Array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& key) {
    std::size_t begin = TokenStart();
    cursor_ = StringEnd(begin);
    Frame& frame = open_.back();
    if (!frame.keys.insert(key).second) {
      std::size_t first = 0;
      for (const JsonMember& member : frame.value.members) {
        if (member.key == key) first = member.key_begin;
      }
      document_.Fail(begin, Path(false) + "the key \"" + Shortened(key) +
                                "\" is given twice in one object (first at " +
                                document_.Place(first) + "); give each key once");
    }
    frame.key = std::move(key);
    frame.key_begin = begin;
    return true;
  }

  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    if (error.id == 406) {  // a number too large for a double
      document_.Fail(TokenStart(), Path(true) + "the number " + Shortened(token) +
                                       " is beyond the range of a double (about 1.8e308)");
    }
    document_.Fail(position == 0 ? 0 : position - 1, "invalid JSON: " + ParseProblem(error.what()));
  }

 private:
  struct Frame {
    JsonValue value;
    std::unordered_set<std::string> keys;  // of an object, to find one given twice
    std::string key;                       // the key whose value comes next
    std::size_t key_begin = 0;
    std::size_t entries = 0;  // of an array, taken out or not
  };

  // 'Tables[2].Fields[1]: "Id": ', where the value being read stands,
  // with or without the key of the innermost object; empty at the top.
  std::string Path(bool with_last_key) const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Frame& frame = open_[i];
      if (frame.value.kind == JsonValue::Kind::Array) {
        path += "[" + std::to_string(frame.entries + 1) + "]";
      } else if (i + 1 < open_.size()) {
        path += (path.empty() ? "" : ".") + Shortened(frame.key);
      }
    }
    if (!path.empty()) path += ": ";
    if (with_last_key && !open_.empty() && open_.back().value.kind == JsonValue::Kind::Object) {
      path += "\"" + Shortened(open_.back().key) + "\": ";
    }
    return path;
  }

  // The offset of the token the library has just read.
  std::size_t TokenStart() {
    while (cursor_ < text_.size()) {
      char c = text_[cursor_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',' && c != ':') break;
      ++cursor_;
    }
    return cursor_;
  }

  std::size_t StringEnd(std::size_t begin) const {
    for (std::size_t i = begin + 1; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        ++i;
      } else if (text_[i] == '"') {
        return i + 1;
      }
    }
    return text_.size();
  }

  JsonValue& Scalar(JsonValue::Kind kind, std::size_t length) {
    pending_ = JsonValue{};
    pending_.kind = kind;
    pending_.begin = TokenStart();
    pending_.end = cursor_ = std::min(text_.size(), pending_.begin + length);
    return pending_;
  }

  JsonValue& Number(JsonValue::Kind kind) {
    std::size_t begin = TokenStart();
    std::size_t end = begin;
    while (end < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[end]) != std::string_view::npos) {
      ++end;
    }
    return Scalar(kind, end - begin);
  }

  bool Open(JsonValue::Kind kind) {
    std::size_t begin = TokenStart();
    if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      document_.Fail(begin, "the JSON nests deeper than " + std::to_string(kMaxJsonDepth) +
                                " levels here; this file needs only a few");
    }
    cursor_ = begin + 1;
    Frame& frame = open_.emplace_back();
    frame.value.kind = kind;
    frame.value.begin = begin;
    return true;
  }

  bool Close() {
    std::size_t at = TokenStart();
    cursor_ = at + 1;
    JsonValue value = std::move(open_.back().value);
    value.end = cursor_;
    open_.pop_back();
    return Done(value);
  }

  // Puts a finished value where it belongs.
  bool Done(JsonValue& value) {
    if (open_.empty()) {
      top_ = std::move(value);
      return true;
    }
    Frame& parent = open_.back();
    if (parent.value.kind == JsonValue::Kind::Object) {
      parent.value.members.push_back({parent.key, parent.key_begin, std::move(value)});
      return true;
    }
    ++parent.entries;
    bool in_top_list = open_.size() == 2 && open_[0].value.kind == JsonValue::Kind::Object;
    if (in_top_list && take_entry_ && take_entry_(open_[0].key, value)) return true;
    parent.value.items.push_back(std::move(value));
    return true;
  }

  const JsonDocument& document_;
  std::string_view text_;
  const JsonDocument::EntryTaker& take_entry_;
  std::size_t cursor_ = 0;  // just after the last token read
  std::vector<Frame> open_;
  JsonValue pending_;  // the scalar being read
  std::optional<JsonValue> top_;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const JsonMember& member : members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

JsonValue JsonDocument::Parse(const EntryTaker& take_entry) const {
  TreeBuilder builder(*this, text_, take_entry);
  if (!Json::sax_parse(text_, &builder)) Fail(0, "invalid JSON");
  return builder.Result();
}

std::string JsonDocument::Place(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    auto c = static_cast<unsigned char>(text_[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return name_ + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string JsonDocument::Excerpt(const JsonValue& value) const {
  std::size_t end = std::min(value.end, text_.size());
  std::size_t begin = std::min(value.begin, end);
  return Shortened(text_.substr(begin, end - begin));
}

void JsonDocument::Fail(std::size_t offset, const std::string& problem) const {
  throw SourceError(Place(offset) + ": " + problem);
}

}  // namespace wendro::sources

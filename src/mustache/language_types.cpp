// Strict reading, as for --type-map: any other shape is refused with the
// entry named.
#include "mustache/language_types.h"

#include <nlohmann/json.hpp>

namespace wendro::mustache {
namespace {

using Json = nlohmann::json;

// Folds only A to Z and leaves other bytes alone, so UTF-8 sequences pass through intact. Parse
// stores its keys through this and For looks them up through it; both must fold alike or entries
// stop matching.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

LanguageTypes LanguageTypes::Parse(std::string_view json_text, const std::string& name) {
  auto fail = [&](const std::string& problem) { throw LanguageTypesError(name + ": " + problem); };
  Json root;
  try {
    root = Json::parse(json_text);
  } catch (const Json::parse_error& error) {
    std::string what = error.what();
    // The library's message opens with a bracketed exception id; the text after "] " is kept, and
    // the whole message when there is no such mark.
    auto message = what.find("] ");
    fail("invalid JSON: " + (message == std::string::npos ? what : what.substr(message + 2)));
  }
  if (!root.is_object()) {
    fail("the types must be a JSON object from type names to types, such as {\"int\": \"int32\"}");
  }
  LanguageTypes types;
  types.name_ = name;
  for (const auto& [type, value] : root.items()) {
    const std::string where = "the type of \"" + type + "\"";
    LanguageType entry;
    if (value.is_string()) {
      entry.type = value.get<std::string>();
    } else if (value.is_object()) {
      for (const auto& [key, item] : value.items()) {
        // fail throws, so the get calls below only ever see a string.
        if (!item.is_string()) fail(where + ": \"" + key + "\" must be a text, not " + item.dump());
        if (key == "type") {
          entry.type = item.get<std::string>();
        } else if (key == "nullable") {
          entry.nullable = item.get<std::string>();
        } else {
          fail(where + ": unknown key \"" + key + "\"; an entry has \"type\" and \"nullable\"");
        }
      }
      // An entry with "nullable" alone is refused, because For falls back on type.
      if (!value.contains("type")) fail(where + " has no \"type\"");
    } else {
      fail(where + " must be a text or {\"type\": ..., \"nullable\": ...}, not " + value.dump());
    }
    // emplace keeps the first entry and reports the clash: "INT" and "int" both fold to "int", so
    // the second is refused.
    if (!types.types_.emplace(LowerAscii(type), std::move(entry)).second) {
      fail("the type \"" + type + "\" has two entries (type names ignore letter case)");
    }
  }
  return types;
}

std::string LanguageTypes::For(TextView string_type, bool accepts_null,
                               const std::string& field) const {
  const std::string type = ToUtf8(string_type);
  auto found = types_.find(LowerAscii(type));
  // An exact entry wins over "*", which folding leaves unchanged as a key.
  if (found == types_.end()) found = types_.find("*");
  if (found == types_.end()) {
    throw LanguageTypesError(name_ + ": no type for \"" + type + "\" (the field " + field +
                             "); add an entry for it, or a \"*\" entry for every type without one");
  }
  const LanguageType& entry = found->second;
  // A field that accepts null still gets the plain type when its entry gives no nullable form.
  return accepts_null && entry.nullable ? *entry.nullable : entry.type;
}

}  // namespace wendro::mustache

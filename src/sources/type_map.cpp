#include "sources/type_map.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "sources/type_constants.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

using Json = nlohmann::json;

Text LowerAscii(TextView text) {
  Text out(text);
  for (char16_t& c : out) c = AsciiLower(c);
  return out;
}

class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  TypeMap Read(const Json& root) const {
    if (!root.is_object()) Fail("the type map must be a JSON object from type names to mappings, not " + root.dump());
    TypeMap map;
    for (const auto& [type, mapping] : root.items()) {
      Text key = LowerAscii(FromUtf8(type));
      if (map.count(key)) Fail("the type \"" + type + "\" is mapped twice (type names ignore letter case)");
      map.emplace(std::move(key), ReadMapping(type, mapping));
    }
    return map;
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const { throw SourceError(name_ + ": " + problem); }

  TypeMapping ReadMapping(const std::string& type, const Json& value) const {
    const std::string where = "the mapping of \"" + type + "\"";
    if (!value.is_object()) {
      Fail(where + " must be an object such as {\"StringType\": \"text\", \"ADOConstantValue\": 201}, not " +
           value.dump());
    }
    TypeMapping mapping;
    for (const auto& [key, item] : value.items()) {
      if (key == "StringType") {
        if (!item.is_string()) Fail(where + ": \"StringType\" must be a text, not " + item.dump());
        mapping.string_type = FromUtf8(item.get<std::string>());
      } else if (key == "ADOConstantValue") {
        if (!item.is_number_integer() || item.get<int64_t>() < std::numeric_limits<int16_t>::min() ||
            item.get<int64_t>() > std::numeric_limits<int16_t>::max()) {
          Fail(where + ": \"ADOConstantValue\" must be a whole number from -32768 to 32767, not " + item.dump());
        }
        mapping.ado_constant = static_cast<int16_t>(item.get<int64_t>());
      } else {
        Fail(where + ": unknown key \"" + key + "\"; a mapping has only \"StringType\" and \"ADOConstantValue\"");
      }
    }
    if (mapping.string_type && !mapping.ado_constant) {
      if (auto known = KnownTypeConstants(ToUtf8(LowerAscii(*mapping.string_type)))) {
        mapping.ado_constant = known->ado_constant;
      }
    }
    return mapping;
  }

  std::string name_;
};

void MapFields(const TypeMap& map, const CDescriptor& descriptor) {
  if (!descriptor.Fields()) return;
  for (std::size_t i = 1; i <= descriptor.Fields()->Size(); ++i) {
    CField& field = **descriptor.Fields()->At(static_cast<int32_t>(i));
    auto it = map.find(LowerAscii(field.StringType()));
    if (it == map.end()) continue;
    if (it->second.string_type) field.StringType(*it->second.string_type);
    if (it->second.ado_constant) field.ADOConstantValue(*it->second.ado_constant);
  }
}

}  // namespace

TypeMap ParseTypeMap(std::string_view json_text, const std::string& name) {
  Json root;
  try {
    root = Json::parse(json_text);
  } catch (const Json::parse_error& error) {
    std::string what = error.what();
    auto message = what.find("] ");
    throw SourceError(name + ": invalid JSON: " + (message == std::string::npos ? what : what.substr(message + 2)));
  }
  return Reader(name).Read(root);
}

void ApplyTypeMap(const TypeMap& map, Schema& schema) {
  if (map.empty()) return;
  for (const auto& table : schema.tables) MapFields(map, *table);
  for (const auto& view : schema.views) MapFields(map, *view);
  for (const auto& procedure : schema.procedures) MapFields(map, *procedure);
}

}  // namespace wendro::sources

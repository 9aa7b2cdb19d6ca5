/*
 * Turns a JSON object from type names to mappings into a TypeMap, then rewrites the fields of a
 * schema with it. ParseTypeMap has JsonDocument build the tree and Reader check it; the first
 * problem throws through Fail, so a map is returned only when the whole text is valid.
 * ApplyTypeMap then visits the fields of tables, views and procedures. Both halves fold names with
 * LowerAscii, which is what makes their keys meet.
 */
#include "sources/type_map.h"

#include <limits>

#include "core/control_escapes.h"
#include "sources/strict_json.h"
#include "sources/type_constants.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

using Kind = JsonValue::Kind;

Text LowerAscii(TextView text) {
  Text out(text);
  for (char16_t& c : out) c = AsciiLower(c);
  return out;
}

class Reader {
 public:
  explicit Reader(const JsonDocument& document) : document_(document) {}

  TypeMap Read(const JsonValue& root) const {
    if (root.kind != Kind::Object) {
      document_.Fail(root.begin,
                     "the type map must be a JSON object from type names to mappings, not " +
                         document_.Excerpt(root));
    }
    TypeMap map;
    for (const JsonMember& member : root.members) {
      Text key = LowerAscii(FromUtf8(member.key));
      // Parse has already refused keys spelled exactly alike, so this catches those differing only
      // in case, such as "INT" and "int". Without it emplace would keep the first and drop the
      // second in silence.
      if (map.count(key)) {
        document_.Fail(member.key_begin, "the type \"" + Shown(member.key) +
                                             "\" is mapped twice (type names ignore letter case)");
      }
      map.emplace(std::move(key), ReadMapping(member.key, member.value));
    }
    return map;
  }

 private:
  static std::string Shown(const std::string& key) { return EscapeControlCharacters(key); }

  TypeMapping ReadMapping(const std::string& type, const JsonValue& value) const {
    const std::string where = "the mapping of \"" + Shown(type) + "\"";
    if (value.kind != Kind::Object) {
      document_.Fail(value.begin, where +
                                      " must be an object such as {\"StringType\": \"text\", "
                                      "\"ADOConstantValue\": 201}, not " +
                                      document_.Excerpt(value));
    }
    TypeMapping mapping;
    for (const JsonMember& member : value.members) {
      const JsonValue& item = member.value;
      if (member.key == "StringType") {
        if (item.kind != Kind::String) {
          document_.Fail(item.begin,
                         where + ": \"StringType\" must be a text, not " + document_.Excerpt(item));
        }
        mapping.string_type = FromUtf8(item.string);
      } else if (member.key == "ADOConstantValue") {
        // The kind test must come first: a number above INT64_MAX has kind Unsigned and leaves
        // integer at 0, which would pass the range test. 200.0 is a Float and is refused too.
        if (item.kind != Kind::Integer || item.integer < std::numeric_limits<int16_t>::min() ||
            item.integer > std::numeric_limits<int16_t>::max()) {
          document_.Fail(item.begin, where +
                                         ": \"ADOConstantValue\" must be a whole number from "
                                         "-32768 to 32767, not " +
                                         document_.Excerpt(item));
        }
        mapping.ado_constant = static_cast<int16_t>(item.integer);
      } else {
        document_.Fail(member.key_begin, where + ": unknown key \"" + Shown(member.key) +
                                             "\"; a mapping has only \"StringType\" and "
                                             "\"ADOConstantValue\"");
      }
    }
    // Waits until the loop ends because the two keys may come in either order. "VarChar" alone
    // gets 200 from the table; a name the table lacks, such as "varchar(50)", gets no constant,
    // and the field then keeps its own.
    if (mapping.string_type && !mapping.ado_constant) {
      if (auto known = KnownTypeConstants(ToUtf8(LowerAscii(*mapping.string_type)))) {
        mapping.ado_constant = known->ado_constant;
      }
    }
    return mapping;
  }

  const JsonDocument& document_;
};

void MapFields(const TypeMap& map, const CDescriptor& descriptor) {
  if (!descriptor.Fields()) return;
  for (std::size_t i = 1; i <= descriptor.Fields()->Size(); ++i) {
    CField& field = **descriptor.Fields()->At(static_cast<int32_t>(i));
    // Looked up once, before the field changes, so mappings do not chain within a pass: with a to
    // b and b to c, a field of type a ends as b. A second pass would take it to c.
    auto it = map.find(LowerAscii(field.StringType()));
    if (it == map.end()) continue;
    if (it->second.string_type) field.StringType(*it->second.string_type);
    if (it->second.ado_constant) field.ADOConstantValue(*it->second.ado_constant);
  }
}

}  // namespace

TypeMap ParseTypeMap(std::string_view json_text, const std::string& name) {
  JsonDocument document(json_text, name);
  return Reader(document).Read(document.Parse());
}

void ApplyTypeMap(const TypeMap& map, Schema& schema) {
  if (map.empty()) return;
  for (const auto& table : schema.tables) MapFields(map, *table);
  for (const auto& view : schema.views) MapFields(map, *view);
  for (const auto& procedure : schema.procedures) MapFields(map, *procedure);
}

}  // namespace wendro::sources

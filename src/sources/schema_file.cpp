// Reading walks the JSON document (strict_json.h: every value with its
// place in the text) with a path of the objects it is in ("Tables[2]
// Orders: Fields[1] Id"), so that every message says where the fault is,
// as a line and column and as the object and key. A schema of a large database is mostly its
// tables, so each table, view and procedure is turned into its descriptor as soon as the parser has
// read it, and dropped from the document: the whole document never stands in memory beside the
// descriptors. Writing uses an order-keeping document so that the keys come out in the classes'
// declared order.
#include "sources/schema_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/control_escapes.h"
#include "sources/strict_json.h"

namespace wendro::sources {
namespace {

// The keys of the document's object: the generator's settings, then the
// lists.
std::span<const std::string_view> RootKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> all;
    for (const GeneratorText& text : kGeneratorTexts) all.push_back(text.name);
    all.insert(all.end(), {"TabWidth", "TypeDataBase", "Tables", "Views", "Procedures"});
    return all;
  }();
  return keys;
}

using OrderedJson = nlohmann::ordered_json;
using Kind = JsonValue::Kind;

class Reader {
 public:
  explicit Reader(const JsonDocument& document) : document_(document) {}

  // Takes each object of the three lists out of the document as soon as it
  // is complete; an entry that is no object stays for CheckListLeft.
  bool Take(const std::string& list_key, const JsonValue& entry) {
    if (entry.kind != Kind::Object) return false;
    auto where = [&](std::size_t& taken) { return list_key + "[" + std::to_string(++taken) + "]"; };
    if (list_key == "Tables") {
      TakeOne(entry, where(tables_), "TypeTable", schema_.tables);
    } else if (list_key == "Views") {
      TakeOne(entry, where(views_), "TypeView", schema_.views);
    } else if (list_key == "Procedures") {
      TakeOne(entry, where(procedures_), "TypeProcedure", schema_.procedures);
    } else {
      return false;
    }
    return true;
  }

  // The rest of the document, once the lists' objects were taken.
  Schema Read(const JsonValue& root) {
    Schema& schema = schema_;
    CheckKeys(root, "the schema", RootKeys());
    const std::string where = "the schema";
    for (const GeneratorText& text : kGeneratorTexts) {
      if (const JsonValue* value = root.Find(text.name)) {
        schema.*text.member = GetText(*value, where, text.name);
      }
    }
    if (const JsonValue* value = root.Find("TabWidth")) {
      schema.tab_width =
          static_cast<int16_t>(GetInteger(*value, where, "TabWidth", INT16_MIN, INT16_MAX));
    }
    if (const JsonValue* value = root.Find("TypeDataBase")) {
      schema.type_database =
          static_cast<enmDBType>(GetInteger(*value, where, "TypeDataBase", 0, 3));
    }
    for (const char* key : {"Tables", "Views", "Procedures"}) CheckListLeft(root, key);
    return std::move(schema_);
  }

 private:
  template <class Descriptor>
  void TakeOne(const JsonValue& object, const std::string& where, const char* kind_key,
               std::vector<std::shared_ptr<Descriptor>>& target) {
    auto descriptor = Descriptor::create();
    ReadDescriptor(object, where, kind_key, *descriptor);
    target.push_back(std::move(descriptor));
  }

  // A list must be an array, and all it may still hold after the objects
  // were taken is what is no object.
  void CheckListLeft(const JsonValue& root, const char* key) {
    const JsonValue* list = root.Find(key);
    if (!list) return;
    if (list->kind != Kind::Array) WrongType(*list, "the schema", key, "an array");
    if (!list->items.empty()) RequireObject(list->items.front(), std::string(key) + " entries");
  }

  // "Tables[2] Orders": the place, and the name when the object has one.
  static std::string Named(std::string where, const JsonValue& object) {
    const JsonValue* name = object.Find("Name");
    if (name && name->kind == Kind::String) where += " " + EscapeControlCharacters(name->string);
    return where;
  }

  void ReadDescriptor(const JsonValue& object, std::string where, const char* kind_key,
                      CDescriptor& descriptor) {
    where = Named(std::move(where), object);
    CheckKeys(object, where, {"Name", kind_key, "Owner", "CreateDate", "Fields"});
    if (const JsonValue* v = object.Find("Name")) descriptor.Name(GetText(*v, where, "Name"));
    if (const JsonValue* v = object.Find(kind_key)) {
      descriptor.KindText(GetText(*v, where, kind_key));
    }
    if (const JsonValue* v = object.Find("Owner")) descriptor.Owner(GetText(*v, where, "Owner"));
    if (const JsonValue* v = object.Find("CreateDate")) {
      descriptor.CreateDate(GetText(*v, where, "CreateDate"));
    }
    const JsonValue* fields = object.Find("Fields");
    if (!fields) return;
    if (fields->kind != Kind::Array) WrongType(*fields, where, "Fields", "an array");
    if (fields->items.size() > INT16_MAX) {
      Fail(*fields, where, "Fields",
           "has " + std::to_string(fields->items.size()) + " entries; at most 32767");
    }
    for (std::size_t i = 0; i < fields->items.size(); ++i) {
      descriptor.Fields()->Add(
          ReadField(fields->items[i], where + ": Fields[" + std::to_string(i + 1) + "]"));
    }
  }

  std::shared_ptr<CField> ReadField(const JsonValue& object, std::string where) {
    RequireObject(object, where);
    where = Named(std::move(where), object);
    CheckKeys(object, where,
              {"Name", "StringType", "ADOConstantValue", "DefinedSize", "Precision", "NumericScale",
               "IsPK", "IsNull", "IsIdentity", "IsParamProc", "TypeParam"});
    auto field = CField::create();
    auto int16 = [&](const JsonValue& value, const char* key) {
      return static_cast<int16_t>(GetInteger(value, where, key, INT16_MIN, INT16_MAX));
    };
    auto boolean = [&](const char* key) -> std::optional<bool> {
      const JsonValue* value = object.Find(key);
      if (!value) return std::nullopt;
      return GetBool(*value, where, key);
    };
    if (const JsonValue* v = object.Find("Name")) field->Name(GetText(*v, where, "Name"));
    if (const JsonValue* v = object.Find("StringType")) {
      field->StringType(GetText(*v, where, "StringType"));
    }
    if (const JsonValue* v = object.Find("ADOConstantValue")) {
      field->ADOConstantValue(int16(*v, "ADOConstantValue"));
    }
    if (const JsonValue* v = object.Find("DefinedSize")) {
      field->DefinedSize(
          static_cast<int32_t>(GetInteger(*v, where, "DefinedSize", INT32_MIN, INT32_MAX)));
    }
    if (const JsonValue* v = object.Find("Precision")) field->Precision(int16(*v, "Precision"));
    if (const JsonValue* v = object.Find("NumericScale")) {
      field->NumericScale(int16(*v, "NumericScale"));
    }
    if (auto b = boolean("IsPK")) field->IsPK(*b);
    if (auto b = boolean("IsNull")) field->IsNull(*b);
    if (auto b = boolean("IsIdentity")) field->IsIdentity(*b);
    if (auto b = boolean("IsParamProc")) field->IsParamProc(*b);
    if (const JsonValue* v = object.Find("TypeParam")) field->TypeParam(GetTypeParam(*v, where));
    return field;
  }

  enmTypeParam GetTypeParam(const JsonValue& value, const std::string& where) {
    static constexpr std::array<std::string_view, 4> kNames = {"NoParam", "ParamInput",
                                                               "ParamOutput", "ParamInputOutput"};
    if (value.kind == Kind::String) {
      Text name = FromUtf8(value.string);
      for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsAsciiNoCase(name, FromUtf8(kNames[i]))) return static_cast<enmTypeParam>(i);
      }
      Fail(value, where, "TypeParam",
           document_.Excerpt(value) +
               " is not a parameter direction; use NoParam, ParamInput, "
               "ParamOutput, ParamInputOutput or 0 to 3");
    }
    if (!value.IsInteger()) {
      WrongType(value, where, "TypeParam", "a number from 0 to 3 or a direction name");
    }
    return static_cast<enmTypeParam>(GetInteger(value, where, "TypeParam", 0, 3));
  }

  void RequireObject(const JsonValue& value, const std::string& where) {
    if (value.kind != Kind::Object) {
      document_.Fail(value.begin,
                     where + " must be a JSON object, not " + document_.Excerpt(value));
    }
  }

  void CheckKeys(const JsonValue& object, const std::string& where,
                 std::initializer_list<std::string_view> known) {
    CheckKeys(object, where, std::span<const std::string_view>(known.begin(), known.size()));
  }
  void CheckKeys(const JsonValue& object, const std::string& where,
                 std::span<const std::string_view> known) {
    RequireObject(object, where);
    for (const JsonMember& member : object.members) {
      if (std::find(known.begin(), known.end(), member.key) == known.end()) {
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        document_.Fail(member.key_begin, where + ": \"" + EscapeControlCharacters(member.key) +
                                             "\": is not a known key (with value " +
                                             document_.Excerpt(member.value) + "); known: " + list);
      }
    }
  }

  Text GetText(const JsonValue& value, const std::string& where, const char* key) {
    if (value.kind != Kind::String) WrongType(value, where, key, "a string");
    return FromUtf8(value.string);
  }

  bool GetBool(const JsonValue& value, const std::string& where, const char* key) {
    if (value.kind != Kind::Boolean) WrongType(value, where, key, "true or false");
    return value.boolean;
  }

  int64_t GetInteger(const JsonValue& value, const std::string& where, const char* key, int64_t low,
                     int64_t high) {
    // A whole number too large for 64 bits comes as a double.
    bool huge = value.kind == Kind::Float && std::abs(value.number) >= 9.2e18;
    if (!value.IsInteger() && !huge) WrongType(value, where, key, "a whole number");
    if (huge || value.kind == Kind::Unsigned || value.integer < low || value.integer > high) {
      Fail(value, where, key,
           document_.Excerpt(value) + " is out of range (" + std::to_string(low) + " to " +
               std::to_string(high) + ")");
    }
    return value.integer;
  }

  [[noreturn]] void WrongType(const JsonValue& value, const std::string& where,
                              const std::string& key, const char* wanted) {
    Fail(value, where, key, document_.Excerpt(value) + " is not " + wanted);
  }

  [[noreturn]] void Fail(const JsonValue& value, const std::string& where, const std::string& key,
                         const std::string& problem) {
    document_.Fail(value.begin, where + ": \"" + key + "\": " + problem);
  }

  const JsonDocument& document_;
  Schema schema_;
  std::size_t tables_ = 0, views_ = 0, procedures_ = 0;  // entries taken from each list
};

OrderedJson FieldJson(const CField& field) {
  return {{"Name", ToUtf8(field.Name())},
          {"StringType", ToUtf8(field.StringType())},
          {"ADOConstantValue", field.ADOConstantValue()},
          {"DefinedSize", field.DefinedSize()},
          {"Precision", field.Precision()},
          {"NumericScale", field.NumericScale()},
          {"IsPK", field.IsPK()},
          {"IsNull", field.IsNull()},
          {"IsIdentity", field.IsIdentity()},
          {"IsParamProc", field.IsParamProc()},
          {"TypeParam", static_cast<int32_t>(field.TypeParam())}};
}

template <class Descriptor>
OrderedJson DescriptorsJson(std::span<const std::shared_ptr<Descriptor>> list,
                            const char* kind_key) {
  OrderedJson array = OrderedJson::array();
  for (const auto& descriptor : list) {
    OrderedJson fields = OrderedJson::array();
    if (descriptor->Fields()) {
      for (std::size_t i = 1; i <= descriptor->Fields()->Size(); ++i) {
        fields.push_back(FieldJson(**descriptor->Fields()->At(static_cast<int32_t>(i))));
      }
    }
    array.push_back({{"Name", ToUtf8(descriptor->Name())},
                     {kind_key, ToUtf8(descriptor->KindText())},
                     {"Owner", ToUtf8(descriptor->Owner())},
                     {"CreateDate", ToUtf8(descriptor->CreateDate())},
                     {"Fields", std::move(fields)}});
  }
  return array;
}

}  // namespace

Schema ParseSchemaFile(std::string_view json_text, const std::string& name) {
  JsonDocument document(json_text, name);
  Reader reader(document);
  JsonValue root = document.Parse([&reader](const std::string& list_key, JsonValue& entry) {
    return reader.Take(list_key, entry);
  });
  return reader.Read(root);
}

std::string FormatSchemaFile(const Schema& schema) {
  OrderedJson root = OrderedJson::object();
  for (const GeneratorText& text : kGeneratorTexts) {
    if (schema.*text.member) root[text.name] = ToUtf8(*(schema.*text.member));
  }
  if (schema.tab_width) root["TabWidth"] = *schema.tab_width;
  if (schema.type_database) root["TypeDataBase"] = static_cast<int32_t>(*schema.type_database);
  root["Tables"] = DescriptorsJson<CTable>(schema.tables, "TypeTable");
  root["Views"] = DescriptorsJson<CView>(schema.views, "TypeView");
  root["Procedures"] = DescriptorsJson<CProc>(schema.procedures, "TypeProcedure");
  return root.dump(2) + "\n";
}

}  // namespace wendro::sources

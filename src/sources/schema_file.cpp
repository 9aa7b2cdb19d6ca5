// Reading walks the JSON document with a path of the objects it is in
// ("Tables[2] Orders: Fields[1] Id"), so that every message says where the
// fault is. A schema of a large database is mostly its tables, so each
// table, view and procedure is turned into its descriptor as soon as the
// parser has read it, and dropped from the document: the whole document
// never stands in memory beside the descriptors. Writing uses an
// order-keeping document so that the keys come out in the classes' declared
// order.
#include "sources/schema_file.h"

#include <array>
#include <nlohmann/json.hpp>
#include <span>

namespace wendro::sources {
namespace {

// The generator's text settings a schema file may carry, in the order they
// are written.
const struct {
  const char* key;
  std::optional<Text> Schema::*member;
} kGeneratorTexts[] = {
    {"Server", &Schema::server},
    {"DataBase", &Schema::database},
    {"ConnectionString", &Schema::connection_string},
    {"Author", &Schema::author},
    {"Legal", &Schema::legal},
    {"Owner", &Schema::owner},
};

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Line and column (1-based, columns in characters) of a byte offset.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

// What the parser says, without its own numbering and position.
std::string ParseProblem(const nlohmann::json::parse_error& error) {
  std::string what = error.what();
  auto column = what.find(", column ");
  auto colon = column == std::string::npos ? what.find("] ") : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

class Reader {
 public:
  explicit Reader(const std::string& name) : name_(name) {}

  // The parser's callback: takes each object of the three lists out of the
  // document as soon as it is complete.
  bool Take(int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    if (depth == 1 && event == Event::key) {
      key_ = parsed.get<std::string>();
    } else if (depth == 1 && event == Event::array_start) {
      in_list_ = key_ == "Tables" || key_ == "Views" || key_ == "Procedures";
      taken_ = 0;
    } else if (depth == 1 && event == Event::array_end) {
      in_list_ = false;
    } else if (depth == 2 && event == Event::object_end && in_list_) {
      std::string where = key_ + "[" + std::to_string(++taken_) + "]";
      if (key_ == "Tables") TakeOne(parsed, where, "TypeTable", schema_.tables);
      if (key_ == "Views") TakeOne(parsed, where, "TypeView", schema_.views);
      if (key_ == "Procedures") TakeOne(parsed, where, "TypeProcedure", schema_.procedures);
      return false;
    }
    return true;
  }

  // The rest of the document, once the lists' objects were taken.
  Schema Read(const Json& root) {
    Schema& schema = schema_;
    RequireObject(root, "the schema");
    CheckKeys(root, "the schema",
              {"Server", "DataBase", "ConnectionString", "Author", "Legal", "Owner", "TabWidth",
               "TypeDataBase", "Tables", "Views", "Procedures"});
    const std::string where = "the schema";
    for (const auto& [key, member] : kGeneratorTexts) {
      if (root.contains(key)) schema.*member = GetText(root[key], where, key);
    }
    if (root.contains("TabWidth")) {
      schema.tab_width = static_cast<int16_t>(
          GetInteger(root["TabWidth"], where, "TabWidth", INT16_MIN, INT16_MAX));
    }
    if (root.contains("TypeDataBase")) {
      schema.type_database =
          static_cast<enmDBType>(GetInteger(root["TypeDataBase"], where, "TypeDataBase", 0, 3));
    }
    for (const char* key : {"Tables", "Views", "Procedures"}) CheckListLeft(root, key);
    return std::move(schema_);
  }

 private:
  template <class Descriptor>
  void TakeOne(const Json& object, const std::string& where, const char* kind_key,
               std::vector<std::shared_ptr<Descriptor>>& target) {
    auto descriptor = Descriptor::create();
    ReadDescriptor(object, where, kind_key, *descriptor);
    target.push_back(std::move(descriptor));
  }

  // A list must be an array, and all it may still hold after the objects
  // were taken is what is no object.
  void CheckListLeft(const Json& root, const char* key) {
    if (!root.contains(key)) return;
    const Json& list = root[key];
    if (!list.is_array()) WrongType("the schema", key, list, "an array");
    if (!list.empty()) RequireObject(list.front(), std::string(key) + " entries");
  }

  void ReadDescriptor(const Json& object, std::string where, const char* kind_key,
                      CDescriptor& descriptor) {
    RequireObject(object, where);
    if (object.contains("Name") && object["Name"].is_string()) {
      where += " " + object["Name"].get<std::string>();
    }
    CheckKeys(object, where, {"Name", kind_key, "Owner", "CreateDate", "Fields"});
    if (object.contains("Name")) descriptor.Name(GetText(object["Name"], where, "Name"));
    if (object.contains(kind_key)) descriptor.KindText(GetText(object[kind_key], where, kind_key));
    if (object.contains("Owner")) descriptor.Owner(GetText(object["Owner"], where, "Owner"));
    if (object.contains("CreateDate")) {
      descriptor.CreateDate(GetText(object["CreateDate"], where, "CreateDate"));
    }
    if (!object.contains("Fields")) return;
    const Json& fields = object["Fields"];
    if (!fields.is_array()) WrongType(where, "Fields", fields, "an array");
    if (fields.size() > INT16_MAX) {
      Fail(where, "Fields", "has " + std::to_string(fields.size()) + " entries; at most 32767");
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      descriptor.Fields()->Add(
          ReadField(fields[i], where + ": Fields[" + std::to_string(i + 1) + "]"));
    }
  }

  std::shared_ptr<CField> ReadField(const Json& object, std::string where) {
    RequireObject(object, where);
    if (object.contains("Name") && object["Name"].is_string()) {
      where += " " + object["Name"].get<std::string>();
    }
    CheckKeys(object, where,
              {"Name", "StringType", "ADOConstantValue", "DefinedSize", "Precision", "NumericScale",
               "IsPK", "IsNull", "IsIdentity", "IsParamProc", "TypeParam"});
    auto field = CField::create();
    auto has = [&](const char* key) { return object.contains(key); };
    auto int16 = [&](const char* key) {
      return static_cast<int16_t>(GetInteger(object[key], where, key, INT16_MIN, INT16_MAX));
    };
    if (has("Name")) field->Name(GetText(object["Name"], where, "Name"));
    if (has("StringType")) field->StringType(GetText(object["StringType"], where, "StringType"));
    if (has("ADOConstantValue")) field->ADOConstantValue(int16("ADOConstantValue"));
    if (has("DefinedSize")) {
      field->DefinedSize(static_cast<int32_t>(
          GetInteger(object["DefinedSize"], where, "DefinedSize", INT32_MIN, INT32_MAX)));
    }
    if (has("Precision")) field->Precision(int16("Precision"));
    if (has("NumericScale")) field->NumericScale(int16("NumericScale"));
    if (has("IsPK")) field->IsPK(GetBool(object["IsPK"], where, "IsPK"));
    if (has("IsNull")) field->IsNull(GetBool(object["IsNull"], where, "IsNull"));
    if (has("IsIdentity")) field->IsIdentity(GetBool(object["IsIdentity"], where, "IsIdentity"));
    if (has("IsParamProc")) {
      field->IsParamProc(GetBool(object["IsParamProc"], where, "IsParamProc"));
    }
    if (has("TypeParam")) field->TypeParam(GetTypeParam(object["TypeParam"], where));
    return field;
  }

  enmTypeParam GetTypeParam(const Json& value, const std::string& where) {
    static constexpr std::array<std::string_view, 4> kNames = {"NoParam", "ParamInput",
                                                               "ParamOutput", "ParamInputOutput"};
    if (value.is_string()) {
      Text name = FromUtf8(value.get<std::string>());
      for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsAsciiNoCase(name, FromUtf8(kNames[i]))) return static_cast<enmTypeParam>(i);
      }
      Fail(where, "TypeParam",
           value.dump() +
               " is not a parameter direction; use NoParam, ParamInput, "
               "ParamOutput, ParamInputOutput or 0 to 3");
    }
    if (!value.is_number_integer()) {
      WrongType(where, "TypeParam", value, "a number from 0 to 3 or a direction name");
    }
    return static_cast<enmTypeParam>(GetInteger(value, where, "TypeParam", 0, 3));
  }

  void RequireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) {
      throw SourceError(name_ + ": " + where + " must be a JSON object, not " + value.dump());
    }
  }

  void CheckKeys(const Json& object, const std::string& where,
                 std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        std::string list;
        for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        Fail(where, key, "is not a known key (with value " + value.dump() + "); known: " + list);
      }
    }
  }

  Text GetText(const Json& value, const std::string& where, const char* key) {
    if (!value.is_string()) WrongType(where, key, value, "a string");
    return FromUtf8(value.get<std::string>());
  }

  bool GetBool(const Json& value, const std::string& where, const char* key) {
    if (!value.is_boolean()) WrongType(where, key, value, "true or false");
    return value.get<bool>();
  }

  int64_t GetInteger(const Json& value, const std::string& where, const char* key, int64_t low,
                     int64_t high) {
    if (!value.is_number_integer()) WrongType(where, key, value, "a whole number");
    bool in_range = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(high)
                        : value.get<int64_t>() >= low && value.get<int64_t>() <= high;
    if (!in_range) {
      Fail(where, key,
           value.dump() + " is out of range (" + std::to_string(low) + " to " +
               std::to_string(high) + ")");
    }
    return value.get<int64_t>();
  }

  [[noreturn]] void WrongType(const std::string& where, const std::string& key, const Json& value,
                              const char* wanted) {
    Fail(where, key, value.dump() + " is not " + wanted);
  }

  [[noreturn]] void Fail(const std::string& where, const std::string& key,
                         const std::string& problem) {
    throw SourceError(name_ + ": " + where + ": \"" + key + "\": " + problem);
  }

  std::string name_;
  Schema schema_;
  std::string key_;       // the last key of the top-level object
  bool in_list_ = false;  // inside the array of Tables, Views or Procedures
  std::size_t taken_ = 0;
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
  Reader reader(name);
  Json root;
  try {
    root = Json::parse(json_text, [&reader](int depth, Json::parse_event_t event, Json& parsed) {
      return reader.Take(depth, event, parsed);
    });
  } catch (const nlohmann::json::parse_error& error) {
    std::size_t offset = error.byte == 0 ? 0 : error.byte - 1;
    throw SourceError(name + ":" + LineAndColumn(json_text, offset) +
                      ": invalid JSON: " + ParseProblem(error));
  }
  return reader.Read(root);
}

std::string FormatSchemaFile(const Schema& schema) {
  OrderedJson root = OrderedJson::object();
  for (const auto& [key, member] : kGeneratorTexts) {
    if (schema.*member) root[key] = ToUtf8(*(schema.*member));
  }
  if (schema.tab_width) root["TabWidth"] = *schema.tab_width;
  if (schema.type_database) root["TypeDataBase"] = static_cast<int32_t>(*schema.type_database);
  root["Tables"] = DescriptorsJson<CTable>(schema.tables, "TypeTable");
  root["Views"] = DescriptorsJson<CView>(schema.views, "TypeView");
  root["Procedures"] = DescriptorsJson<CProc>(schema.procedures, "TypeProcedure");
  return root.dump(2) + "\n";
}

}  // namespace wendro::sources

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
  // Built once, on the first call, and then shared, so the returned span stays valid after the
  // function returns. The order is the one that the "known:" list of an error message shows.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> all;
    for (const GeneratorText& text : kGeneratorTexts) all.push_back(text.name);
    all.insert(all.end(), {"TabWidth", "TypeDataBase", "Tables", "Views", "Procedures"});
    return all;
  }();
  return keys;
}

// The field members that came after TypeParam, in their declared order.
// They are written only when they say something, so a schema of the
// shape before them is written as it was.
struct FieldText {
  const char* key;
  // CField gives setter and getter the same name; the two pointer types pick the overload, which
  // is why a row below can name one member twice.
  void (CField::*set)(Text);
  const Text& (CField::*get)() const;
};
struct FieldFlag {
  const char* key;
  void (CField::*set)(bool);
  bool (CField::*get)() const;
};
// ReadField and FieldJson both loop over these rows, and the row order is the order in the written
// file. A new row also needs its key in the list that ReadField gives to CheckKeys, or a written
// file would be refused on reading.
const FieldText kFieldTexts[] = {
    {"NativeType", &CField::NativeType, &CField::NativeType},
    {"DefaultValue", &CField::DefaultValue, &CField::DefaultValue},
    {"Comment", &CField::Comment, &CField::Comment},
};
const FieldFlag kFieldFlags[] = {
    {"IsComputed", &CField::IsComputed, &CField::IsComputed},
    {"IsUnique", &CField::IsUnique, &CField::IsUnique},
    {"IsArray", &CField::IsArray, &CField::IsArray},
};
const FieldText kFieldReferences[] = {
    {"ForeignKey", &CField::ForeignKey, &CField::ForeignKey},
    {"ForeignOwner", &CField::ForeignOwner, &CField::ForeignOwner},
    {"ForeignTable", &CField::ForeignTable, &CField::ForeignTable},
    {"ForeignField", &CField::ForeignField, &CField::ForeignField},
};

using OrderedJson = nlohmann::ordered_json;
using Kind = JsonValue::Kind;

// Builds one Schema from one document in two stages that share schema_: Take runs while the parser
// is still at work and adds each finished table, view or procedure, and Read runs once afterwards
// for the settings and the last checks. Read moves schema_ out, so a Reader serves a single
// document.
class Reader {
 public:
  explicit Reader(const JsonDocument& document) : document_(document) {}

  // Takes each object of the three lists out of the document as soon as it
  // is complete; an entry that is no object stays for CheckListLeft.
  bool Take(const std::string& list_key, const JsonValue& entry) {
    if (entry.kind != Kind::Object) return false;
    // Called only in the branch that matches, so each list counts its own entries, starting at 1:
    // the first table is "Tables[1]" even when views came before it.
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
        // Only a key that is present sets its member, so a setting that the file leaves out stays
        // unset and FormatSchemaFile leaves it out again.
        schema.*text.member = GetText(*value, where, text.name);
      }
    }
    if (const JsonValue* value = root.Find("TabWidth")) {
      // GetInteger has already held the value to the int16_t range, so the cast loses nothing:
      // 32767 passes and 32768 ends in an error.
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
    // The overloads of OwnKeys and ReadOwn are picked by the descriptor's type, so a new kind
    // needs one of each, and a PutOwn for writing. The descriptor joins the schema only after both
    // reads have come back without an error.
    auto descriptor = Descriptor::create();
    std::string named = Named(where, object);
    ReadDescriptor(object, named, kind_key, OwnKeys(*descriptor), *descriptor);
    ReadOwn(object, named, *descriptor);
    target.push_back(std::move(descriptor));
  }

  // The keys a kind of descriptor has beyond the shared ones.
  static std::span<const std::string_view> OwnKeys(const CTable&) {
    // It is static because the returned span points into the array and is used after the function
    // has returned.
    static constexpr std::string_view kKeys[] = {"ForeignKeys", "ReferencedBy", "Indexes",
                                                 "Checks"};
    return kKeys;
  }
  static std::span<const std::string_view> OwnKeys(const CView&) { return {}; }
  static std::span<const std::string_view> OwnKeys(const CProc&) {
    static constexpr std::string_view kKeys[] = {"ReturnType"};
    return kKeys;
  }

  void ReadOwn(const JsonValue&, const std::string&, CView&) {}
  void ReadOwn(const JsonValue& object, const std::string& where, CProc& procedure) {
    if (const JsonValue* v = object.Find("ReturnType")) {
      procedure.ReturnType(GetText(*v, where, "ReturnType"));
    }
  }
  void ReadOwn(const JsonValue& object, const std::string& where, CTable& table) {
    // ReadList gives an empty list for a missing key, so the four setters run either way. Each
    // entry becomes a CForeignKey of its own: a key written under its table and again under
    // another's ReferencedBy comes back as two objects, where CompleteRelations would share one.
    auto keys = [&](const char* key) {
      return ReadList<CForeignKey>(object, where, key, &Reader::ReadForeignKey);
    };
    table.ForeignKeys(keys("ForeignKeys"));
    table.ReferencedBy(keys("ReferencedBy"));
    table.Indexes(ReadList<CIndex>(object, where, "Indexes", &Reader::ReadIndex));
    table.Checks(ReadList<CCheck>(object, where, "Checks", &Reader::ReadCheck));
  }

  // The entries of an array of objects, each read with its place
  // ("Tables[1] orders: ForeignKeys[2] fk_customer").
  template <class T>
  std::vector<std::shared_ptr<T>> ReadList(
      const JsonValue& object, const std::string& where, const char* key,
      std::shared_ptr<T> (Reader::*read_entry)(const JsonValue&, const std::string&)) {
    std::vector<std::shared_ptr<T>> list;
    const JsonValue* entries = object.Find(key);
    if (!entries) return list;
    if (entries->kind != Kind::Array) WrongType(*entries, where, key, "an array");
    for (std::size_t i = 0; i < entries->items.size(); ++i) {
      const JsonValue& entry = entries->items[i];
      std::string at = where + ": " + key + "[" + std::to_string(i + 1) + "]";
      RequireObject(entry, at);
      list.push_back((this->*read_entry)(entry, Named(at, entry)));
    }
    return list;
  }

  std::shared_ptr<CForeignKey> ReadForeignKey(const JsonValue& object, const std::string& where) {
    CheckKeys(object, where,
              {"Name", "Owner", "Table", "Columns", "ReferencedOwner", "ReferencedTable",
               "ReferencedColumns", "DeleteRule", "UpdateRule"});
    auto key = CForeignKey::create();
    auto text = [&](const char* name, void (CForeignKey::*set)(Text)) {
      if (const JsonValue* v = object.Find(name)) ((*key).*set)(GetText(*v, where, name));
    };
    auto names = [&](const char* name, void (CForeignKey::*set)(std::vector<Text>)) {
      if (const JsonValue* v = object.Find(name)) ((*key).*set)(GetTextList(*v, where, name));
    };
    text("Name", &CForeignKey::Name);
    text("Owner", &CForeignKey::Owner);
    text("Table", &CForeignKey::Table);
    names("Columns", &CForeignKey::Columns);
    text("ReferencedOwner", &CForeignKey::ReferencedOwner);
    text("ReferencedTable", &CForeignKey::ReferencedTable);
    names("ReferencedColumns", &CForeignKey::ReferencedColumns);
    text("DeleteRule", &CForeignKey::DeleteRule);
    text("UpdateRule", &CForeignKey::UpdateRule);
    return key;
  }

  std::shared_ptr<CIndex> ReadIndex(const JsonValue& object, const std::string& where) {
    CheckKeys(object, where, {"Name", "IsUnique", "IsPrimary", "Columns"});
    auto index = CIndex::create();
    if (const JsonValue* v = object.Find("Name")) index->Name(GetText(*v, where, "Name"));
    if (const JsonValue* v = object.Find("IsUnique"))
      index->IsUnique(GetBool(*v, where, "IsUnique"));
    if (const JsonValue* v = object.Find("IsPrimary"))
      index->IsPrimary(GetBool(*v, where, "IsPrimary"));
    if (const JsonValue* v = object.Find("Columns"))
      index->Columns(GetTextList(*v, where, "Columns"));
    return index;
  }

  std::shared_ptr<CCheck> ReadCheck(const JsonValue& object, const std::string& where) {
    CheckKeys(object, where, {"Name", "Expression"});
    auto check = CCheck::create();
    if (const JsonValue* v = object.Find("Name")) check->Name(GetText(*v, where, "Name"));
    if (const JsonValue* v = object.Find("Expression"))
      check->Expression(GetText(*v, where, "Expression"));
    return check;
  }

  // A list must be an array, and all it may still hold after the objects
  // were taken is what is no object.
  void CheckListLeft(const JsonValue& root, const char* key) {
    const JsonValue* list = root.Find(key);
    if (!list) return;
    if (list->kind != Kind::Array) WrongType(*list, "the schema", key, "an array");
    // Take has removed the objects, so whatever is still first in the list is of another kind and
    // RequireObject ends in an error: from [{...}, 5] the 5 is left, giving "Tables entries must
    // be a JSON object". Further leftovers are not reported.
    if (!list->items.empty()) RequireObject(list->items.front(), std::string(key) + " entries");
  }

  // "Tables[2] Orders": the place, and the name when the object has one.
  static std::string Named(std::string where, const JsonValue& object) {
    const JsonValue* name = object.Find("Name");
    // Runs before GetText has checked the name, so a Name of another kind is passed over here and
    // reported later by its own check. Escaping keeps a line break within a name from splitting
    // the message.
    if (name && name->kind == Kind::String) where += " " + EscapeControlCharacters(name->string);
    return where;
  }

  // The members every descriptor has; `where` already names the object.
  void ReadDescriptor(const JsonValue& object, const std::string& where, const char* kind_key,
                      std::span<const std::string_view> own_keys, CDescriptor& descriptor) {
    std::vector<std::string_view> known = {"Name",       kind_key, "Owner",
                                           "CreateDate", "Fields", "Comment"};
    known.insert(known.end(), own_keys.begin(), own_keys.end());
    CheckKeys(object, where, known);
    if (const JsonValue* v = object.Find("Comment"))
      descriptor.Comment(GetText(*v, where, "Comment"));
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
    // The parameter is a copy that takes on the field's name once the value is known to be an
    // object, so later messages begin like "Tables[2] Orders: Fields[1] Id".
    RequireObject(object, where);
    where = Named(std::move(where), object);
    CheckKeys(object, where,
              {"Name",         "StringType",  "ADOConstantValue", "DefinedSize", "Precision",
               "NumericScale", "IsPK",        "IsNull",           "IsIdentity",  "IsParamProc",
               "TypeParam",    "NativeType",  "DefaultValue",     "Comment",     "IsComputed",
               "IsUnique",     "IsArray",     "EnumValues",       "ForeignKey",  "ForeignOwner",
               "ForeignTable", "ForeignField"});
    auto field = CField::create();
    auto int16 = [&](const JsonValue& value, const char* key) {
      return static_cast<int16_t>(GetInteger(value, where, key, INT16_MIN, INT16_MAX));
    };
    // An empty result means the key is missing, which is not the same as false: without the key
    // the setter is not called and the default from create() stays, while "IsNull": false calls
    // IsNull(false). The if tests below look at presence, not at the flag.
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
    for (const FieldText& row : kFieldTexts) {
      if (const JsonValue* v = object.Find(row.key))
        ((*field).*row.set)(GetText(*v, where, row.key));
    }
    for (const FieldFlag& row : kFieldFlags) {
      if (auto b = boolean(row.key)) ((*field).*row.set)(*b);
    }
    if (const JsonValue* v = object.Find("EnumValues"))
      field->EnumValues(GetTextList(*v, where, "EnumValues"));
    for (const FieldText& row : kFieldReferences) {
      if (const JsonValue* v = object.Find(row.key))
        ((*field).*row.set)(GetText(*v, where, row.key));
    }
    return field;
  }

  // Takes a direction as a name or as a number. The index in kNames becomes the enum value, so the
  // order of the names must follow enmTypeParam: "paramoutput" matches at index 2, whatever its
  // letter case, and gives the same as the number 2. A digit in quotes, "2", is no name and is
  // refused.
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

  // Lets callers write the keys as a braced list. The span points into that list's array, which
  // lives until the caller's statement ends, so it must not be kept.
  void CheckKeys(const JsonValue& object, const std::string& where,
                 std::initializer_list<std::string_view> known) {
    CheckKeys(object, where, std::span<const std::string_view>(known.begin(), known.size()));
  }
  void CheckKeys(const JsonValue& object, const std::string& where,
                 std::span<const std::string_view> known) {
    RequireObject(object, where);
    for (const JsonMember& member : object.members) {
      // The comparison is exact, so "name" is refused where "Name" is known. The error points at
      // the start of the key, and the list of known keys is put together only once a fault is
      // found.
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
    // Nothing is converted: a number or null is an error, so a text without a value is written as
    // "" or its key is left out.
    if (value.kind != Kind::String) WrongType(value, where, key, "a string");
    return FromUtf8(value.string);
  }

  std::vector<Text> GetTextList(const JsonValue& value, const std::string& where, const char* key) {
    if (value.kind != Kind::Array) WrongType(value, where, key, "an array of strings");
    std::vector<Text> list;
    for (const JsonValue& item : value.items) {
      if (item.kind != Kind::String)
        WrongType(item, where, key, "a string (in an array of strings)");
      list.push_back(FromUtf8(item.string));
    }
    return list;
  }

  bool GetBool(const JsonValue& value, const std::string& where, const char* key) {
    if (value.kind != Kind::Boolean) WrongType(value, where, key, "true or false");
    return value.boolean;
  }

  // Gives the value when it lies from low to high, both included, and ends in an error for
  // everything else. Callers cast the result to a narrower type and rely on that.
  int64_t GetInteger(const JsonValue& value, const std::string& where, const char* key, int64_t low,
                     int64_t high) {
    // A whole number too large for 64 bits comes as a double.
    bool huge = value.kind == Kind::Float && std::abs(value.number) >= 9.2e18;
    // Two faults get two messages: 1.5 is not a whole number, while 1e19 counts as one that is out
    // of range. The limit of 9.2e18 lies a little below 2^63, about 9.22e18, so a number that did
    // not fit 64 bits is caught even after rounding.
    if (!value.IsInteger() && !huge) WrongType(value, where, key, "a whole number");
    // A huge number is held as a double, and an unsigned one counts as too large whatever its
    // value, so both are settled before value.integer is compared.
    if (huge || value.kind == Kind::Unsigned || value.integer < low || value.integer > high) {
      Fail(value, where, key,
           document_.Excerpt(value) + " is out of range (" + std::to_string(low) + " to " +
               std::to_string(high) + ")");
    }
    return value.integer;
  }

  // [[noreturn]] lets the callers go straight on to read the value as the kind they asked for,
  // with no return after the call.
  [[noreturn]] void WrongType(const JsonValue& value, const std::string& where,
                              const std::string& key, const char* wanted) {
    Fail(value, where, key, document_.Excerpt(value) + " is not " + wanted);
  }

  [[noreturn]] void Fail(const JsonValue& value, const std::string& where, const std::string& key,
                         const std::string& problem) {
    document_.Fail(value.begin, where + ": \"" + key + "\": " + problem);
  }

  // Held by reference, so the document has to outlive the reader; ParseSchemaFile declares it
  // first.
  const JsonDocument& document_;
  Schema schema_;
  std::size_t tables_ = 0, views_ = 0, procedures_ = 0;  // entries taken from each list
};

// The members a field had from the start, all written always.
OrderedJson FieldBaseJson(const CField& field) {
  // nlohmann turns a braced list of pairs that each begin with a string into an object, and the
  // ordered form keeps the pairs in this order. TypeParam goes out as its number, which
  // GetTypeParam accepts beside the names.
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

OrderedJson TextListJson(const std::vector<Text>& list) {
  // Made an array from the start, because a default value would be null: an empty list then comes
  // out as [] and not as null, which GetTextList would refuse.
  OrderedJson array = OrderedJson::array();
  for (const Text& item : list) array.push_back(ToUtf8(item));
  return array;
}

// Adds the text under its key unless it is empty.
void PutText(OrderedJson& object, const char* key, const Text& text) {
  if (!text.empty()) object[key] = ToUtf8(text);
}

// Puts the base members first, then the texts, the flags, the enum values and the references. What
// is empty or false among those gets no key, so a file read back gives the same field only as long
// as CField::create starts these members empty and false.
OrderedJson FieldJson(const CField& field) {
  OrderedJson object = FieldBaseJson(field);
  for (const FieldText& row : kFieldTexts) PutText(object, row.key, (field.*row.get)());
  for (const FieldFlag& row : kFieldFlags) {
    if ((field.*row.get)()) object[row.key] = true;
  }
  if (!field.EnumValues().empty()) object["EnumValues"] = TextListJson(field.EnumValues());
  for (const FieldText& row : kFieldReferences) PutText(object, row.key, (field.*row.get)());
  return object;
}

// Writes all nine keys, empty ones too, unlike the later members of a field. The names have to
// match those that ReadForeignKey knows, since it refuses others.
OrderedJson ForeignKeyJson(const CForeignKey& key) {
  return {{"Name", ToUtf8(key.Name())},
          {"Owner", ToUtf8(key.Owner())},
          {"Table", ToUtf8(key.Table())},
          {"Columns", TextListJson(key.Columns())},
          {"ReferencedOwner", ToUtf8(key.ReferencedOwner())},
          {"ReferencedTable", ToUtf8(key.ReferencedTable())},
          {"ReferencedColumns", TextListJson(key.ReferencedColumns())},
          {"DeleteRule", ToUtf8(key.DeleteRule())},
          {"UpdateRule", ToUtf8(key.UpdateRule())}};
}

OrderedJson IndexJson(const CIndex& index) {
  return {{"Name", ToUtf8(index.Name())},
          {"IsUnique", index.IsUnique()},
          {"IsPrimary", index.IsPrimary()},
          {"Columns", TextListJson(index.Columns())}};
}

OrderedJson CheckJson(const CCheck& check) {
  return {{"Name", ToUtf8(check.Name())}, {"Expression", ToUtf8(check.Expression())}};
}

// Adds the list under its key unless it is empty.
template <class T>
void PutList(OrderedJson& object, const char* key, const std::vector<std::shared_ptr<T>>& list,
             OrderedJson (*entry_json)(const T&)) {
  if (list.empty()) return;
  OrderedJson array = OrderedJson::array();
  for (const auto& entry : list) array.push_back(entry_json(*entry));
  object[key] = std::move(array);
}

// Does nothing, but DescriptorsJson calls PutOwn for each kind and would not compile for views
// without it.
void PutOwn(OrderedJson&, const CView&) {}
void PutOwn(OrderedJson& object, const CProc& procedure) {
  PutText(object, "ReturnType", procedure.ReturnType());
}
void PutOwn(OrderedJson& object, const CTable& table) {
  PutList(object, "ForeignKeys", table.ForeignKeys(), ForeignKeyJson);
  PutList(object, "ReferencedBy", table.ReferencedBy(), ForeignKeyJson);
  PutList(object, "Indexes", table.Indexes(), IndexJson);
  PutList(object, "Checks", table.Checks(), CheckJson);
}

// Gives the entries of one list in the order they have in the schema, each with its shared members
// first, then Comment when there is one, then what PutOwn adds for its kind. kind_key is the name
// under which KindText goes out, such as "TypeTable".
template <class Descriptor>
OrderedJson DescriptorsJson(std::span<const std::shared_ptr<Descriptor>> list,
                            const char* kind_key) {
  OrderedJson array = OrderedJson::array();
  for (const auto& descriptor : list) {
    OrderedJson fields = OrderedJson::array();
    if (descriptor->Fields()) {
      // Fields count from 1, and At gives a pointer to the shared pointer, hence the two stars
      // below.
      for (std::size_t i = 1; i <= descriptor->Fields()->Size(); ++i) {
        fields.push_back(FieldJson(**descriptor->Fields()->At(static_cast<int32_t>(i))));
      }
    }
    OrderedJson object = {{"Name", ToUtf8(descriptor->Name())},
                          {kind_key, ToUtf8(descriptor->KindText())},
                          {"Owner", ToUtf8(descriptor->Owner())},
                          {"CreateDate", ToUtf8(descriptor->CreateDate())},
                          {"Fields", std::move(fields)}};
    PutText(object, "Comment", descriptor->Comment());
    PutOwn(object, *descriptor);
    array.push_back(std::move(object));
  }
  return array;
}

}  // namespace

// Parse calls Take for the entries of the lists while it reads, and Read then sees a root without
// the objects taken. So a fault inside a table is reported before an unknown key of the root, even
// when that key stands earlier in the text.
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
    // The test is for presence, so a text that is set but empty is still written, as "".
    if (schema.*text.member) root[text.name] = ToUtf8(*(schema.*text.member));
  }
  if (schema.tab_width) root["TabWidth"] = *schema.tab_width;
  if (schema.type_database) root["TypeDataBase"] = static_cast<int32_t>(*schema.type_database);
  // The three lists are written even when empty, as []. The type has to be named, since it cannot
  // be deduced through the step from vector to span.
  root["Tables"] = DescriptorsJson<CTable>(schema.tables, "TypeTable");
  root["Views"] = DescriptorsJson<CView>(schema.views, "TypeView");
  root["Procedures"] = DescriptorsJson<CProc>(schema.procedures, "TypeProcedure");
  // Indents by two blanks and ends with a line break. dump throws on text that is not valid UTF-8,
  // so the schema's texts all pass through ToUtf8 first.
  return root.dump(2) + "\n";
}

}  // namespace wendro::sources

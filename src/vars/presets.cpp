// The preset table: one row per name, with the function that reads its
// source afresh. The rows are sorted by name for a binary search; the
// checks after the table refuse, when compiling, a row out of place, a name
// twice or a name not in lower case, and the bounds the lookup tests come
// from the names themselves.
//
// Everything a preset reads is held by a local reference for the length of
// the read, so a host that cancels or drops the generator meanwhile frees
// nothing under it.
#include "vars/presets.h"

#include <algorithm>
#include <array>

#include "core/format.h"
#include "core/sorted_table.h"
#include "vars/type_translation.h"

namespace wendro {
namespace {

// The field at the cursor; 9 when the cursor is outside the fields.
std::shared_ptr<CField> CurrentField(const InterpreterState& state) {
  const std::shared_ptr<CFields>& fields = RequireFields(state);
  if (const std::shared_ptr<CField>* field = fields->At(state.field_index)) return *field;
  return fields->Item(Value(state.field_index));
}

// The field at the cursor when the table has it, else nullptr.
std::shared_ptr<CField> FieldAtCursor(const InterpreterState& state) {
  std::shared_ptr<CTable> table = state.table;
  std::shared_ptr<CFields> fields = table ? table->Fields() : nullptr;
  const std::shared_ptr<CField>* field = fields ? fields->At(state.field_index) : nullptr;
  return field ? *field : nullptr;
}

template <class T>
Value FieldValue(InterpreterState& state, T (CField::*read)() const) {
  std::shared_ptr<CField> field = CurrentField(state);
  return Value(((*field).*read)());
}

template <class T>
Value FieldText(InterpreterState& state, const T& (CField::*read)() const) {
  std::shared_ptr<CField> field = CurrentField(state);
  return Value(Text(((*field).*read)()));
}

Value TableText(InterpreterState& state, const Text& (CDescriptor::*read)() const) {
  std::shared_ptr<CTable> table = RequireTable(state);
  return Value(Text(((*table).*read)()));
}

// The labels separated by commas, a comma or backslash inside a label
// escaped with a backslash, so that a template can split them again.
Value EnumLabels(InterpreterState& state) {
  std::shared_ptr<CField> field = CurrentField(state);
  Text joined;
  bool first = true;
  for (const Text& label : field->EnumValues()) {
    if (!first) joined += u',';
    first = false;
    for (char16_t c : label) {
      if (c == u',' || c == u'\\') joined += u'\\';
      joined += c;
    }
  }
  return Value(std::move(joined));
}

Value Spaces(InterpreterState& state) {
  if (state.tab_width < 0) {
    throw AutomationError(ErrorNumber::InvalidProcedureCall,
                          u"Invalid procedure call or argument: TabWidth is negative");
  }
  return Value(Text(static_cast<std::size_t>(state.tab_width), u' '));
}

Value Clock(InterpreterState& state, TextView pattern) {
  std::shared_ptr<Host> host = state.host;
  std::shared_ptr<const Locale> locale = state.locale;
  return Value(FormatDate(host->Now(), pattern, *locale));
}

struct Preset {
  TextView name;  // lower case; the table is sorted by it
  PresetReader read;
};

// clang-format off
constexpr auto kPresets = std::to_array<Preset>({
    {u"cg.author", [](InterpreterState& s) { return Value(s.author); }},
    {u"cg.legal", [](InterpreterState& s) { return Value(s.legal); }},
    {u"db.connectionstring", [](InterpreterState& s) { return Value(s.connection_string); }},
    {u"db.createdate", [](InterpreterState& s) { return Value(s.database); }},
    {u"db.name", [](InterpreterState& s) { return Value(s.database); }},
    {u"db.svr.name", [](InterpreterState& s) { return Value(s.server); }},
    {u"db.svr.type", [](InterpreterState& s) { return Value(s.server); }},
    {u"db.tbl.comment", [](InterpreterState& s) { return TableText(s, &CDescriptor::Comment); }},
    {u"db.tbl.createdate", [](InterpreterState& s) { return TableText(s, &CDescriptor::CreateDate); }},
    {u"db.tbl.fieldscount", [](InterpreterState& s) { return Value(RequireFields(s)->Count()); }},
    {u"db.tbl.name", [](InterpreterState& s) { return TableText(s, &CDescriptor::Name); }},
    {u"db.tbl.owner", [](InterpreterState& s) { return TableText(s, &CDescriptor::Owner); }},
    {u"db.tbl.returntype", [](InterpreterState& s) { return TableText(s, &CDescriptor::ReturnType); }},
    {u"db.tbl.type", [](InterpreterState& s) { return TableText(s, &CDescriptor::KindText); }},
    {u"db.type", [](InterpreterState& s) { return Value(s.database); }},
    {u"str.comma", [](InterpreterState&) { return Value(u"\""); }},
    {u"str.crlf", [](InterpreterState&) { return Value(u"\r\n"); }},
    {u"str.tab", Spaces},
    {u"sys.date", [](InterpreterState& s) { return Clock(s, u"mm/dd/yyyy"); }},
    {u"sys.time", [](InterpreterState& s) { return Clock(s, u"hh:mm:ss"); }},
    {u"tbl.fld.adoconstantvalue", [](InterpreterState& s) { return FieldValue(s, &CField::ADOConstantValue); }},
    {u"tbl.fld.comment", [](InterpreterState& s) { return FieldText(s, &CField::Comment); }},
    {u"tbl.fld.default", [](InterpreterState& s) { return FieldText(s, &CField::DefaultValue); }},
    {u"tbl.fld.definedsize", [](InterpreterState& s) { return FieldValue(s, &CField::DefinedSize); }},
    {u"tbl.fld.enumvalues", EnumLabels},
    {u"tbl.fld.fkfield", [](InterpreterState& s) { return FieldText(s, &CField::ForeignField); }},
    {u"tbl.fld.fkname", [](InterpreterState& s) { return FieldText(s, &CField::ForeignKey); }},
    {u"tbl.fld.fkowner", [](InterpreterState& s) { return FieldText(s, &CField::ForeignOwner); }},
    {u"tbl.fld.fktable", [](InterpreterState& s) { return FieldText(s, &CField::ForeignTable); }},
    {u"tbl.fld.isarray", [](InterpreterState& s) { return FieldValue(s, &CField::IsArray); }},
    {u"tbl.fld.iscomputed", [](InterpreterState& s) { return FieldValue(s, &CField::IsComputed); }},
    // A key of SQLite has no name: what it references tells that there is one.
    {u"tbl.fld.isfk", [](InterpreterState& s) {
       std::shared_ptr<CField> field = CurrentField(s);
       return Value(!field->ForeignTable().empty());
     }},
    {u"tbl.fld.isidentity", [](InterpreterState& s) { return FieldValue(s, &CField::IsIdentity); }},
    {u"tbl.fld.isnull", [](InterpreterState& s) { return FieldValue(s, &CField::IsNull); }},
    {u"tbl.fld.isparamproc", [](InterpreterState& s) { return FieldValue(s, &CField::IsParamProc); }},
    {u"tbl.fld.ispk", [](InterpreterState& s) { return FieldValue(s, &CField::IsPK); }},
    {u"tbl.fld.isunique", [](InterpreterState& s) { return FieldValue(s, &CField::IsUnique); }},
    {u"tbl.fld.name", [](InterpreterState& s) { return FieldText(s, &CField::Name); }},
    {u"tbl.fld.nativetype", [](InterpreterState& s) { return FieldText(s, &CField::NativeType); }},
    {u"tbl.fld.numericscale", [](InterpreterState& s) { return FieldValue(s, &CField::NumericScale); }},
    {u"tbl.fld.posdatabase", [](InterpreterState& s) {
       return Value(static_cast<int16_t>(s.field_index - 1));
     }},
    {u"tbl.fld.precision", [](InterpreterState& s) { return FieldValue(s, &CField::Precision); }},
    {u"tbl.fld.stringtype", [](InterpreterState& s) {
       // The field at hand is read directly; any failure is left to the
       // read by member name, which words it.
       if (std::shared_ptr<CField> field = FieldAtCursor(s)) {
         return Value(DeclareType(field->StringType(), field->DefinedSize(), field->Precision(),
                                  field->NumericScale()));
       }
       ObjectRef table = RequireTable(s);
       return Value(TranslateTypeSQL(table, s.field_index));
     }},
    {u"tbl.fld.type", [](InterpreterState& s) { return FieldText(s, &CField::StringType); }},
    {u"tbl.fld.typeparam", [](InterpreterState& s) {
       std::shared_ptr<CField> field = CurrentField(s);
       return Value(static_cast<int32_t>(field->TypeParam()));
     }},
    {u"vb.fld.prefix", [](InterpreterState& s) {
       std::shared_ptr<CField> field = CurrentField(s);
       return Value(DataTypePrefix(field->StringType()));
     }},
    {u"vb.fld.stringtype", [](InterpreterState& s) {
       std::shared_ptr<CField> field = CurrentField(s);
       return Value(DataTypeName(field->StringType()));
     }},
});
// clang-format on

static_assert(SortedByName(kPresets, &Preset::name),
              "the presets must be sorted by name, each once");
static_assert(LowerCaseNames(kPresets, &Preset::name), "preset names are written in lower case");
static_assert(std::none_of(kPresets.begin(), kPresets.end(),
                           [](const Preset& p) { return p.read == nullptr; }),
              "a preset needs its reader");

constexpr std::size_t kShortestName = ShortestName(kPresets, &Preset::name);
constexpr std::size_t kLongestName = LongestName(kPresets, &Preset::name);

}  // namespace

PresetReader FindPreset(TextView name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  std::array<char16_t, kLongestName> folded{};
  std::transform(name.begin(), name.end(), folded.begin(), AsciiLower);
  TextView key(folded.data(), name.size());
  const Preset* preset = FindByName(kPresets, &Preset::name, key);
  return preset ? preset->read : nullptr;
}

std::optional<Value> ReadPreset(InterpreterState& state, TextView name) {
  PresetReader read = FindPreset(name);
  if (!read) return std::nullopt;
  return read(state);
}

}  // namespace wendro

// The preset table: one row per name, with the function that reads its
// source afresh. The rows are sorted by name for a binary search; the
// checks after the table refuse, when compiling, a row out of place, a name
// twice or a name not in lower case, and the bounds the lookup tests come
// from the names themselves.
//
// Everything a preset reads is held by a local reference for the length of
// the read, so a host that cancels or drops the generator meanwhile frees
// nothing under it.
//
// A preset whose value is always an integer or a boolean is written once,
// as the function that reads that integer or boolean; its value's reader
// and its number or boolean reader (which a comparison takes without
// making a value) are both made from it, so they cannot disagree.
#include "vars/presets.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "core/format.h"
#include "core/sorted_table.h"
#include "vars/type_translation.h"

namespace wendro {
namespace {

// The field at the cursor when the table has it, else nullptr.
const CField* FieldAtCursor(const InterpreterState& state) {
  const CTable* table = state.table.get();
  if (!table) return nullptr;
  // The table's own pointers are read: no count taken at each read.
  const CFields* fields = table->Fields().get();
  if (!fields) return nullptr;
  return fields->FieldAt(state.field_index);
}

// Calls `read` with the field at the cursor when FieldAtCursor found none:
// the failure that names what is missing (91 without a table or a field
// list, 9 outside the fields). Apart, so that the readers' common path
// stays short.
template <class Read>
[[gnu::noinline, gnu::cold]] auto WithFieldOrFailure(const InterpreterState& state, Read read) {
  std::shared_ptr<CField> field = RequireFields(state)->Item(Value(state.field_index));
  return read(*field);
}

// Calls `read` with the field at the cursor; fails where
// WithFieldOrFailure does. A read calls nothing that could drop the field
// under it, so the field at hand is lent, not held.
template <class Read>
auto WithCurrentField(const InterpreterState& state, Read read) {
  if (const CField* field = FieldAtCursor(state)) [[likely]]
    return read(*field);
  return WithFieldOrFailure(state, read);
}

// A member of the field at the cursor.
template <class T, T (CField::*member)() const>
T FieldMember(InterpreterState& s) {
  return WithCurrentField(s, [](const CField& field) { return (field.*member)(); });
}

// A preset whose value is the integer `get` reads, with the reader of its
// number.
template <auto get>
constexpr Preset IntegerPreset(TextView name) {
  using Integer = decltype(get(std::declval<InterpreterState&>()));
  static_assert(std::is_same_v<Integer, int16_t> || std::is_same_v<Integer, int32_t>,
                "a preset's number reader serves the values of the integer kinds");
  return {.name = name,
          .read = [](InterpreterState& s) { return Value(get(s)); },
          .read_number = [](InterpreterState& s) { return static_cast<double>(get(s)); }};
}

// A preset whose value is the boolean `get` reads, with `get` as the
// reader of that boolean.
template <bool (*get)(InterpreterState&)>
constexpr Preset BooleanPreset(TextView name) {
  return {
      .name = name, .read = [](InterpreterState& s) { return Value(get(s)); }, .read_boolean = get};
}

int16_t FieldsCount(InterpreterState& s) {
  return RequireFields(s)->Count();
}

int16_t PositionInDatabase(InterpreterState& s) {
  return static_cast<int16_t>(s.field_index - 1);
}

int32_t TypeParamNumber(InterpreterState& s) {
  return static_cast<int32_t>(FieldMember<enmTypeParam, &CField::TypeParam>(s));
}

// A key of SQLite has no name: what it references tells that there is one.
bool IsForeignKey(InterpreterState& s) {
  return WithCurrentField(s, [](const CField& field) { return !field.ForeignTable().empty(); });
}

// A preset whose value is a text member of the field at the cursor.
template <const Text& (CField::*member)() const>
constexpr Preset FieldText(TextView name) {
  return {name,
          [](InterpreterState& s) {
            return WithCurrentField(s,
                                    [](const CField& field) { return Value((field.*member)()); });
          },
          [](InterpreterState& s, Text& out) {
            WithCurrentField(s, [&out](const CField& field) { out += (field.*member)(); });
          }};
}

// A preset whose value is a text member of the table.
template <const Text& (CDescriptor::*member)() const>
constexpr Preset TableText(TextView name) {
  return {name, [](InterpreterState& s) { return Value((*RequireTable(s).*member)()); },
          [](InterpreterState& s, Text& out) { out += (*RequireTable(s).*member)(); }};
}

// A preset whose value is one of the generator's text settings.
template <Text InterpreterState::*setting>
constexpr Preset Setting(TextView name) {
  return {name, [](InterpreterState& s) { return Value(s.*setting); },
          [](InterpreterState& s, Text& out) { out += s.*setting; }};
}

// The labels separated by commas, a comma or backslash inside a label
// escaped with a backslash, so that a template can split them again.
Value EnumLabels(InterpreterState& state) {
  return WithCurrentField(state, [](const CField& field) {
    Text joined;
    bool first = true;
    for (const Text& label : field.EnumValues()) {
      if (!first) joined += u',';
      first = false;
      for (char16_t c : label) {
        if (c == u',' || c == u'\\') joined += u'\\';
        joined += c;
      }
    }
    return Value(std::move(joined));
  });
}

Value Spaces(InterpreterState& state) {
  if (state.tab_width < 0) {
    throw AutomationError(ErrorNumber::InvalidProcedureCall,
                          u"Invalid procedure call or argument: TabWidth is negative");
  }
  return Value(Text(static_cast<std::size_t>(state.tab_width), u' '));
}

Value Clock(InterpreterState& state, TextView pattern) {
  // Held: the host's code runs here.
  std::shared_ptr<Host> host = state.host;
  std::shared_ptr<const Locale> locale = state.locale;
  return Value(FormatDate(host->Now(), pattern, *locale));
}

// The declaration of the field's type through the read by member name,
// which words any failure.
[[gnu::noinline, gnu::cold]] void AppendStringTypeByName(InterpreterState& s, Text& out) {
  ObjectRef table = RequireTable(s);
  out += TranslateTypeSQL(table, s.field_index);
}

// The declaration of the field's type. The field at hand is read directly;
// without one, the read by member name fails as it words it.
void AppendStringType(InterpreterState& s, Text& out) {
  if (const CField* field = FieldAtCursor(s)) [[likely]] {
    return AppendTypeDeclaration(out, field->StringType(), field->DefinedSize(), field->Precision(),
                                 field->NumericScale());
  }
  AppendStringTypeByName(s, out);
}

Value StringType(InterpreterState& s) {
  Text declaration;
  AppendStringType(s, declaration);
  return Value(std::move(declaration));
}

// clang-format off
constexpr auto kPresets = std::to_array<Preset>({
    Setting<&InterpreterState::author>(u"cg.author"),
    Setting<&InterpreterState::legal>(u"cg.legal"),
    Setting<&InterpreterState::connection_string>(u"db.connectionstring"),
    Setting<&InterpreterState::database>(u"db.createdate"),
    Setting<&InterpreterState::database>(u"db.name"),
    Setting<&InterpreterState::server>(u"db.svr.name"),
    Setting<&InterpreterState::server>(u"db.svr.type"),
    TableText<&CDescriptor::Comment>(u"db.tbl.comment"),
    TableText<&CDescriptor::CreateDate>(u"db.tbl.createdate"),
    IntegerPreset<FieldsCount>(u"db.tbl.fieldscount"),
    TableText<&CDescriptor::Name>(u"db.tbl.name"),
    TableText<&CDescriptor::Owner>(u"db.tbl.owner"),
    TableText<&CDescriptor::ReturnType>(u"db.tbl.returntype"),
    TableText<&CDescriptor::KindText>(u"db.tbl.type"),
    Setting<&InterpreterState::database>(u"db.type"),
    {u"str.comma", [](InterpreterState&) { return Value(u"\""); },
     [](InterpreterState&, Text& out) { out += u'"'; }},
    {u"str.crlf", [](InterpreterState&) { return Value(u"\r\n"); },
     [](InterpreterState&, Text& out) { out.append(u"\r\n", 2); }},
    {u"str.tab", Spaces},
    {u"sys.date", [](InterpreterState& s) { return Clock(s, u"mm/dd/yyyy"); }, nullptr, true},
    {u"sys.time", [](InterpreterState& s) { return Clock(s, u"hh:mm:ss"); }, nullptr, true},
    IntegerPreset<FieldMember<int16_t, &CField::ADOConstantValue>>(u"tbl.fld.adoconstantvalue"),
    FieldText<&CField::Comment>(u"tbl.fld.comment"),
    FieldText<&CField::DefaultValue>(u"tbl.fld.default"),
    IntegerPreset<FieldMember<int32_t, &CField::DefinedSize>>(u"tbl.fld.definedsize"),
    {u"tbl.fld.enumvalues", EnumLabels},
    FieldText<&CField::ForeignField>(u"tbl.fld.fkfield"),
    FieldText<&CField::ForeignKey>(u"tbl.fld.fkname"),
    FieldText<&CField::ForeignOwner>(u"tbl.fld.fkowner"),
    FieldText<&CField::ForeignTable>(u"tbl.fld.fktable"),
    BooleanPreset<FieldMember<bool, &CField::IsArray>>(u"tbl.fld.isarray"),
    BooleanPreset<FieldMember<bool, &CField::IsComputed>>(u"tbl.fld.iscomputed"),
    BooleanPreset<IsForeignKey>(u"tbl.fld.isfk"),
    BooleanPreset<FieldMember<bool, &CField::IsIdentity>>(u"tbl.fld.isidentity"),
    BooleanPreset<FieldMember<bool, &CField::IsNull>>(u"tbl.fld.isnull"),
    BooleanPreset<FieldMember<bool, &CField::IsParamProc>>(u"tbl.fld.isparamproc"),
    BooleanPreset<FieldMember<bool, &CField::IsPK>>(u"tbl.fld.ispk"),
    BooleanPreset<FieldMember<bool, &CField::IsUnique>>(u"tbl.fld.isunique"),
    FieldText<&CField::Name>(u"tbl.fld.name"),
    FieldText<&CField::NativeType>(u"tbl.fld.nativetype"),
    IntegerPreset<FieldMember<int16_t, &CField::NumericScale>>(u"tbl.fld.numericscale"),
    IntegerPreset<PositionInDatabase>(u"tbl.fld.posdatabase"),
    IntegerPreset<FieldMember<int16_t, &CField::Precision>>(u"tbl.fld.precision"),
    {u"tbl.fld.stringtype", StringType, AppendStringType},
    FieldText<&CField::StringType>(u"tbl.fld.type"),
    IntegerPreset<TypeParamNumber>(u"tbl.fld.typeparam"),
    {u"vb.fld.prefix", [](InterpreterState& s) {
       return WithCurrentField(s, [](const CField& field) {
         return Value(DataTypePrefix(field.StringType()));
       });
     }},
    {u"vb.fld.stringtype", [](InterpreterState& s) {
       return WithCurrentField(s, [](const CField& field) {
         return Value(DataTypeName(field.StringType()));
       });
     }},
});
// clang-format on

static_assert(SortedByName(kPresets, &Preset::name),
              "the presets must be sorted by name, each once");
static_assert(LowerCaseNames(kPresets, &Preset::name), "preset names are written in lower case");
static_assert(std::none_of(kPresets.begin(), kPresets.end(),
                           [](const Preset& p) { return p.read == nullptr; }),
              "a preset needs its reader");
static_assert(std::none_of(kPresets.begin(), kPresets.end(),
                           [](const Preset& p) { return p.read_number && p.read_boolean; }),
              "a preset's value is a number or a boolean, not both");

constexpr std::size_t kShortestName = ShortestName(kPresets, &Preset::name);
constexpr std::size_t kLongestName = LongestName(kPresets, &Preset::name);

}  // namespace

static_assert(std::all_of(kPresets.begin(), kPresets.end(),
                          [](const Preset& p) {
                            return p.asks_host == (p.name.substr(0, 4) == u"sys.");
                          }),
              "the clock's presets, and only they, ask the host");

PresetReader FindPreset(TextView name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  std::array<char16_t, kLongestName> folded{};
  std::transform(name.begin(), name.end(), folded.begin(), AsciiLower);
  TextView key(folded.data(), name.size());
  return FindByName(kPresets, &Preset::name, key);
}

std::span<const Preset> AllPresets() {
  return kPresets;
}

std::optional<Value> ReadPreset(InterpreterState& state, TextView name) {
  PresetReader preset = FindPreset(name);
  if (!preset) return std::nullopt;
  return preset->read(state);
}

}  // namespace wendro

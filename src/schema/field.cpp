// CField: one column or parameter, and its dispatch interface.
#include "schema/dispatch_lists.h"
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {

// Writes both flags, so the order of assignments matters. IsPK(false) makes the field nullable
// even if IsNull(false) was set before it; to get a field that is neither key nor nullable, set
// IsPK first and IsNull after.
void CField::IsPK(bool v) {
  is_pk_ = v;
  is_null_ = !v;
}

void CField::IsNull(bool v) {
  is_null_ = v;
  // A key is never nullable: IsNull(true) on a key field ends with false, and no error tells the
  // caller.
  if (is_pk_) is_null_ = false;
}

namespace {

using Table = MemberTable<CField>;

// TypeParam takes its number or, for late-bound hosts, its member name.
enmTypeParam ToTypeParam(const Value& v) {
  if (v.Kind() == ValueKind::Text) {
    // The position in this array becomes the enumerator's value, so the names must stay in the
    // order of enmTypeParam. Text such as "paramoutput" matches at i = 2 and returns the value 2.
    static const char16_t* const kNames[] = {u"NoParam", u"ParamInput", u"ParamOutput",
                                             u"ParamInputOutput"};
    for (int i = 0; i < 4; ++i) {
      if (EqualsAsciiNoCase(TrimSpaces(v.AsText()), kNames[i])) return static_cast<enmTypeParam>(i);
    }
  }
  // Text that matches no name is not refused here; it goes through the same numeric conversion as
  // every other kind of value, which decides whether it fails.
  return static_cast<enmTypeParam>(ToInteger32(v, *Locale::Default()));
}

}  // namespace

const MemberTable<CField>& CField::Members() const {
  // TypeParam is not symmetric: the setter takes a name or a number, while the getter hands out
  // the number as a 32-bit integer. EnumValues travels as an array of texts.
  static const Table table{
      Table::Property(u"Name", &CField::Name, &CField::Name),
      Table::Property(u"StringType", &CField::StringType, &CField::StringType),
      Table::Property(u"ADOConstantValue", &CField::ADOConstantValue, &CField::ADOConstantValue),
      Table::Property(u"DefinedSize", &CField::DefinedSize, &CField::DefinedSize),
      Table::Property(u"Precision", &CField::Precision, &CField::Precision),
      Table::Property(u"NumericScale", &CField::NumericScale, &CField::NumericScale),
      Table::Property(u"IsPK", &CField::IsPK, &CField::IsPK),
      Table::Property(u"IsNull", &CField::IsNull, &CField::IsNull),
      Table::Property(u"IsIdentity", &CField::IsIdentity, &CField::IsIdentity),
      Table::Property(u"IsParamProc", &CField::IsParamProc, &CField::IsParamProc),
      Table::Property(
          u"TypeParam", [](CField& f) { return Value(static_cast<int32_t>(f.TypeParam())); },
          [](CField& f, const Value& v) { f.TypeParam(ToTypeParam(v)); }),
      Table::Property(u"NativeType", &CField::NativeType, &CField::NativeType),
      Table::Property(u"DefaultValue", &CField::DefaultValue, &CField::DefaultValue),
      Table::Property(u"Comment", &CField::Comment, &CField::Comment),
      Table::Property(u"IsComputed", &CField::IsComputed, &CField::IsComputed),
      Table::Property(u"IsUnique", &CField::IsUnique, &CField::IsUnique),
      Table::Property(u"IsArray", &CField::IsArray, &CField::IsArray),
      Table::Property(
          u"EnumValues", [](CField& f) { return TextListValue(f.EnumValues()); },
          [](CField& f, const Value& v) { f.EnumValues(TextListFrom(v)); }),
      Table::Property(u"ForeignKey", &CField::ForeignKey, &CField::ForeignKey),
      Table::Property(u"ForeignOwner", &CField::ForeignOwner, &CField::ForeignOwner),
      Table::Property(u"ForeignTable", &CField::ForeignTable, &CField::ForeignTable),
      Table::Property(u"ForeignField", &CField::ForeignField, &CField::ForeignField),
  };
  return table;
}

}  // namespace wendro

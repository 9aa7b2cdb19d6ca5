// CField: one column or parameter, and its dispatch interface.
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {

void CField::IsPK(bool v) {
  is_pk_ = v;
  is_null_ = !v;
}

void CField::IsNull(bool v) {
  is_null_ = v;
  if (is_pk_) is_null_ = false;
}

namespace {

using Table = MemberTable<CField>;

// TypeParam takes its number or, for late-bound hosts, its member name.
enmTypeParam ToTypeParam(const Value& v) {
  if (v.Kind() == ValueKind::Text) {
    static const char16_t* const kNames[] = {u"NoParam", u"ParamInput", u"ParamOutput",
                                             u"ParamInputOutput"};
    for (int i = 0; i < 4; ++i) {
      if (EqualsAsciiNoCase(TrimSpaces(v.AsText()), kNames[i])) return static_cast<enmTypeParam>(i);
    }
  }
  return static_cast<enmTypeParam>(ToInteger32(v, *Locale::Default()));
}

}  // namespace

const MemberTable<CField>& CField::Members() const {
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
  };
  return table;
}

}  // namespace wendro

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
const Locale& L() {
  return *Locale::Default();
}

Text AsText(const Value& v) {
  return GeneralText(v, L());
}

// TypeParam takes its number or, for late-bound hosts, its member name.
enmTypeParam ToTypeParam(const Value& v) {
  if (v.Kind() == ValueKind::Text) {
    static const char16_t* const kNames[] = {u"NoParam", u"ParamInput", u"ParamOutput",
                                             u"ParamInputOutput"};
    for (int i = 0; i < 4; ++i) {
      if (EqualsAsciiNoCase(TrimSpaces(v.AsText()), kNames[i])) return static_cast<enmTypeParam>(i);
    }
  }
  return static_cast<enmTypeParam>(ToInteger32(v, L()));
}

const Table& Members() {
  static const Table table{
      Table::Property(
          u"Name", [](CField& f) { return Value(f.Name()); },
          [](CField& f, const Value& v) { f.Name(AsText(v)); }),
      Table::Property(
          u"StringType", [](CField& f) { return Value(f.StringType()); },
          [](CField& f, const Value& v) { f.StringType(AsText(v)); }),
      Table::Property(
          u"ADOConstantValue", [](CField& f) { return Value(f.ADOConstantValue()); },
          [](CField& f, const Value& v) { f.ADOConstantValue(ToInteger16(v, L())); }),
      Table::Property(
          u"DefinedSize", [](CField& f) { return Value(f.DefinedSize()); },
          [](CField& f, const Value& v) { f.DefinedSize(ToInteger32(v, L())); }),
      Table::Property(
          u"Precision", [](CField& f) { return Value(f.Precision()); },
          [](CField& f, const Value& v) { f.Precision(ToInteger16(v, L())); }),
      Table::Property(
          u"NumericScale", [](CField& f) { return Value(f.NumericScale()); },
          [](CField& f, const Value& v) { f.NumericScale(ToInteger16(v, L())); }),
      Table::Property(
          u"IsPK", [](CField& f) { return Value(f.IsPK()); },
          [](CField& f, const Value& v) { f.IsPK(ToBoolean(v, L())); }),
      Table::Property(
          u"IsNull", [](CField& f) { return Value(f.IsNull()); },
          [](CField& f, const Value& v) { f.IsNull(ToBoolean(v, L())); }),
      Table::Property(
          u"IsIdentity", [](CField& f) { return Value(f.IsIdentity()); },
          [](CField& f, const Value& v) { f.IsIdentity(ToBoolean(v, L())); }),
      Table::Property(
          u"IsParamProc", [](CField& f) { return Value(f.IsParamProc()); },
          [](CField& f, const Value& v) { f.IsParamProc(ToBoolean(v, L())); }),
      Table::Property(
          u"TypeParam", [](CField& f) { return Value(static_cast<int32_t>(f.TypeParam())); },
          [](CField& f, const Value& v) { f.TypeParam(ToTypeParam(v)); }),
  };
  return table;
}

}  // namespace

Value CField::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  return Members().Invoke(*this, member, kind, args);
}

std::vector<Text> CField::MemberNames() const {
  return Members().Names();
}

MemberKind CField::KindOf(TextView member) const {
  return Members().KindOf(member);
}

}  // namespace wendro

// The generator's dispatch interface, _CWendro, in slot order, and the
// published names of enmDBType (with their spaces).
#include <array>

#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/member_table.h"

namespace wendro {
namespace {

using Table = MemberTable<CWendro>;

const Locale& L() {
  return *Locale::Default();
}
Text AsText(const Value& v) {
  return GeneralText(v, L());
}

constexpr std::array<const char16_t*, 4> kDBTypeNames = {u"None", u"Microsoft Access",
                                                         u"SQL Server", u"ODBC Database"};

// TypeDataBase takes its number or, for late-bound hosts, its member name.
enmDBType ToDBType(const Value& v) {
  if (v.Kind() == ValueKind::Text) {
    TextView name = TrimSpaces(v.AsText());
    for (std::size_t i = 0; i < kDBTypeNames.size(); ++i) {
      if (EqualsAsciiNoCase(name, kDBTypeNames[i])) return static_cast<enmDBType>(i);
    }
  }
  return static_cast<enmDBType>(ToInteger32(v, L()));
}

std::shared_ptr<CTable> TableArgument(const Value& v) {
  ObjectRef object = v.IsEmpty() ? nullptr : ToObject(v);
  if (!object) return nullptr;
  auto table = std::dynamic_pointer_cast<CTable>(object);
  if (!table) throw AutomationError(ErrorNumber::TypeMismatch);
  return table;
}

#define WENDRO_TEXT_PROPERTY(name)                           \
  Table::Property(                                           \
      u## #name, [](CWendro& g) { return Value(g.name()); }, \
      [](CWendro& g, const Value& v) { g.name(AsText(v)); })

const Table& Members() {
  static const Table table{
      Table::Property(u"LengthScript", [](CWendro& g) { return Value(g.LengthScript()); }),
      WENDRO_TEXT_PROPERTY(Script),
      WENDRO_TEXT_PROPERTY(Code),
      WENDRO_TEXT_PROPERTY(Server),
      WENDRO_TEXT_PROPERTY(DataBase),
      Table::Property(
          u"TypeDataBase", [](CWendro& g) { return Value(static_cast<int32_t>(g.TypeDataBase())); },
          [](CWendro& g, const Value& v) { g.TypeDataBase(ToDBType(v)); }),
      Table::Property(
          u"Table", [](CWendro& g) { return Value(g.Table()); },
          [](CWendro& g, const Value& v) { g.Table(TableArgument(v)); }),
      WENDRO_TEXT_PROPERTY(Owner),
      WENDRO_TEXT_PROPERTY(ConnectionString),
      WENDRO_TEXT_PROPERTY(Author),
      WENDRO_TEXT_PROPERTY(Legal),
      Table::Property(
          u"TabWidth", [](CWendro& g) { return Value(g.TabWidth()); },
          [](CWendro& g, const Value& v) { g.TabWidth(ToInteger16(v, L())); }),
      Table::Function(u"Generate", 0, 0,
                      [](CWendro& g, std::span<Value>) { return Value(g.Generate()); }),
      Table::Function(
          u"TranslateTypeSQL", 1, 1,
          [](CWendro& g, std::span<Value> a) { return Value(g.TranslateTypeSQL(ToObject(a[0]))); }),
      Table::Function(u"CancelTrad", 0, 0,
                      [](CWendro& g, std::span<Value>) {
                        g.CancelTrad();
                        return Value();
                      }),
      // Not a slot of _CWendro: how a late-bound host connects its sink for
      // the Progress event.
      Table::Function(u"ConnectEvents", 1, 1,
                      [](CWendro& g, std::span<Value> a) {
                        g.ConnectEvents(a[0].IsEmpty() ? nullptr : ToObject(a[0]));
                        return Value();
                      }),
  };
  return table;
}

#undef WENDRO_TEXT_PROPERTY

}  // namespace

Value CWendro::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  return Members().Invoke(*this, member, kind, args);
}

std::vector<Text> CWendro::MemberNames() const {
  return Members().Names();
}

MemberKind CWendro::KindOf(TextView member) const {
  return Members().KindOf(member);
}

}  // namespace wendro

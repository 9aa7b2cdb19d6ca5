// The generator's dispatch interface, _CWendro, in slot order, and the
// published names of enmDBType (with their spaces).
#include <array>

#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/member_table.h"

namespace wendro {
namespace {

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
  return static_cast<enmDBType>(ToInteger32(v, *Locale::Default()));
}

std::shared_ptr<CTable> TableArgument(const Value& v) {
  ObjectRef object = v.IsEmpty() ? nullptr : ToObject(v);
  if (!object) return nullptr;
  auto table = std::dynamic_pointer_cast<CTable>(object);
  if (!table) throw AutomationError(ErrorNumber::TypeMismatch);
  return table;
}

}  // namespace

const MemberTable<CWendro>& CWendro::Members() const {
  // Named here, where it is not the generator's Table property.
  using Table = MemberTable<CWendro>;
  static const Table table{
      Table::Property(u"LengthScript", &CWendro::LengthScript),
      Table::Property(u"Script", &CWendro::Script, &CWendro::Script),
      Table::Property(u"Code", &CWendro::Code, &CWendro::Code),
      Table::Property(u"Server", &CWendro::Server, &CWendro::Server),
      Table::Property(u"DataBase", &CWendro::DataBase, &CWendro::DataBase),
      Table::Property(
          u"TypeDataBase", [](CWendro& g) { return Value(static_cast<int32_t>(g.TypeDataBase())); },
          [](CWendro& g, const Value& v) { g.TypeDataBase(ToDBType(v)); }),
      Table::Property(
          u"Table", [](CWendro& g) { return Value(g.Table()); },
          [](CWendro& g, const Value& v) { g.Table(TableArgument(v)); }),
      Table::Property(u"Owner", &CWendro::Owner, &CWendro::Owner),
      Table::Property(u"ConnectionString", &CWendro::ConnectionString, &CWendro::ConnectionString),
      Table::Property(u"Author", &CWendro::Author, &CWendro::Author),
      Table::Property(u"Legal", &CWendro::Legal, &CWendro::Legal),
      Table::Property(u"TabWidth", &CWendro::TabWidth, &CWendro::TabWidth),
      Table::Function(u"Generate", &CWendro::Generate),
      Table::Function(u"TranslateTypeSQL", &CWendro::TranslateTypeSQL),
      Table::Function(u"CancelTrad", &CWendro::CancelTrad),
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

}  // namespace wendro

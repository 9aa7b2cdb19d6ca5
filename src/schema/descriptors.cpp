// CTable, CView and CProc: one member table each, differing only in the name
// of the kind property.
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

using Table = MemberTable<CDescriptor>;

std::shared_ptr<CFields> FieldsArgument(const Value& v) {
  ObjectRef object = ToObject(v);
  if (!object) return nullptr;
  auto fields = std::dynamic_pointer_cast<CFields>(object);
  if (!fields) throw AutomationError(ErrorNumber::TypeMismatch);
  return fields;
}

Table MakeTable(const char16_t* kind_name) {
  return Table{
      Table::Property(u"Name", &CDescriptor::Name, &CDescriptor::Name),
      Table::Property(kind_name, &CDescriptor::KindText, &CDescriptor::KindText),
      Table::Property(u"Owner", &CDescriptor::Owner, &CDescriptor::Owner),
      Table::Property(u"CreateDate", &CDescriptor::CreateDate, &CDescriptor::CreateDate),
      Table::Property(
          u"Fields", [](CDescriptor& d) { return Value(d.Fields()); },
          [](CDescriptor& d, const Value& v) { d.Fields(FieldsArgument(v)); }),
  };
}

const Table& TableMembers() {
  static const Table table = MakeTable(u"TypeTable");
  return table;
}
const Table& ViewMembers() {
  static const Table table = MakeTable(u"TypeView");
  return table;
}
const Table& ProcMembers() {
  static const Table table = MakeTable(u"TypeProcedure");
  return table;
}

}  // namespace

CTable::CTable() : CDescriptor(TableMembers()) {}
CView::CView() : CDescriptor(ViewMembers()) {}
CProc::CProc() : CDescriptor(ProcMembers()) {}

}  // namespace wendro

// CTable, CView and CProc: one member table each, differing only in the name
// of the kind property.
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

using Table = MemberTable<CDescriptor>;

Text AsText(const Value& v) {
  return GeneralText(v, *Locale::Default());
}

std::shared_ptr<CFields> FieldsArgument(const Value& v) {
  ObjectRef object = ToObject(v);
  if (!object) return nullptr;
  auto fields = std::dynamic_pointer_cast<CFields>(object);
  if (!fields) throw AutomationError(ErrorNumber::TypeMismatch);
  return fields;
}

Table MakeTable(const char16_t* kind_name) {
  return Table{
      Table::Property(
          u"Name", [](CDescriptor& d) { return Value(d.Name()); },
          [](CDescriptor& d, const Value& v) { d.Name(AsText(v)); }),
      Table::Property(
          kind_name, [](CDescriptor& d) { return Value(d.KindText()); },
          [](CDescriptor& d, const Value& v) { d.KindText(AsText(v)); }),
      Table::Property(
          u"Owner", [](CDescriptor& d) { return Value(d.Owner()); },
          [](CDescriptor& d, const Value& v) { d.Owner(AsText(v)); }),
      Table::Property(
          u"CreateDate", [](CDescriptor& d) { return Value(d.CreateDate()); },
          [](CDescriptor& d, const Value& v) { d.CreateDate(AsText(v)); }),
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

Value CDescriptor::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  return members_.Invoke(*this, member, kind, args);
}

std::vector<Text> CDescriptor::MemberNames() const {
  return members_.Names();
}

MemberKind CDescriptor::KindOf(TextView member) const {
  return members_.KindOf(member);
}

CTable::CTable() : CDescriptor(TableMembers()) {}
CView::CView() : CDescriptor(ViewMembers()) {}
CProc::CProc() : CDescriptor(ProcMembers()) {}

}  // namespace wendro

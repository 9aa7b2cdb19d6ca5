// CTable, CView and CProc: one member table each. The five shared members
// and Comment come in the same slots for all three, differing only in the
// name of the kind property; a table's and a procedure's own members follow.
// Their rows are written against CDescriptor and reach the class's own
// members through a cast that the table's owner makes safe: each table
// serves objects of its one class only.
#include "schema/dispatch_lists.h"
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

Table MakeTable(const char16_t* kind_name, std::initializer_list<Table::Member> own) {
  std::vector<Table::Member> members{
      Table::Property(u"Name", &CDescriptor::Name, &CDescriptor::Name),
      Table::Property(kind_name, &CDescriptor::KindText, &CDescriptor::KindText),
      Table::Property(u"Owner", &CDescriptor::Owner, &CDescriptor::Owner),
      Table::Property(u"CreateDate", &CDescriptor::CreateDate, &CDescriptor::CreateDate),
      Table::Property(
          u"Fields", [](CDescriptor& d) { return Value(d.Fields()); },
          [](CDescriptor& d, const Value& v) { d.Fields(FieldsArgument(v)); }),
      Table::Property(u"Comment", &CDescriptor::Comment, &CDescriptor::Comment),
  };
  members.insert(members.end(), own);
  return Table(std::move(members));
}

CTable& AsTable(CDescriptor& d) {
  return static_cast<CTable&>(d);
}

const Table& TableMembers() {
  static const Table table = MakeTable(
      u"TypeTable",
      {
          Table::Property(
              u"ForeignKeys",
              [](CDescriptor& d) { return ObjectListValue(AsTable(d).ForeignKeys()); },
              [](CDescriptor& d, const Value& v) {
                AsTable(d).ForeignKeys(ObjectListFrom<CForeignKey>(v));
              }),
          Table::Property(
              u"ReferencedBy",
              [](CDescriptor& d) { return ObjectListValue(AsTable(d).ReferencedBy()); },
              [](CDescriptor& d, const Value& v) {
                AsTable(d).ReferencedBy(ObjectListFrom<CForeignKey>(v));
              }),
          Table::Property(
              u"Indexes", [](CDescriptor& d) { return ObjectListValue(AsTable(d).Indexes()); },
              [](CDescriptor& d, const Value& v) {
                AsTable(d).Indexes(ObjectListFrom<CIndex>(v));
              }),
          Table::Property(
              u"Checks", [](CDescriptor& d) { return ObjectListValue(AsTable(d).Checks()); },
              [](CDescriptor& d, const Value& v) { AsTable(d).Checks(ObjectListFrom<CCheck>(v)); }),
      });
  return table;
}
const Table& ViewMembers() {
  static const Table table = MakeTable(u"TypeView", {});
  return table;
}
const Table& ProcMembers() {
  static const Table table = MakeTable(
      u"TypeProcedure",
      {
          Table::Property(u"ReturnType", &CDescriptor::ReturnType, &CDescriptor::ReturnType),
      });
  return table;
}

}  // namespace

CTable::CTable() : CDescriptor(TableMembers()) {}
CView::CView() : CDescriptor(ViewMembers()) {}
CProc::CProc() : CDescriptor(ProcMembers()) {}

}  // namespace wendro

// CForeignKey, CIndex and CCheck: one member table each, in the members'
// declared order.
#include "wendro/constraints.h"

#include "schema/dispatch_lists.h"

namespace wendro {

// The table is a function-local static, built on the first call and shared by every foreign key
// afterwards. Rows therefore hold no object: each accessor receives the one to work on as its
// argument.
const MemberTable<CForeignKey>& CForeignKey::Members() const {
  using Table = MemberTable<CForeignKey>;
  // Accessor pairs are overloads of one name, getter first and setter second. The two column lists
  // go through lambdas because a vector must be turned into a Value and back.
  static const Table table{
      Table::Property(u"Name", &CForeignKey::Name, &CForeignKey::Name),
      Table::Property(u"Owner", &CForeignKey::Owner, &CForeignKey::Owner),
      Table::Property(u"Table", &CForeignKey::Table, &CForeignKey::Table),
      Table::Property(
          u"Columns", [](CForeignKey& k) { return TextListValue(k.Columns()); },
          [](CForeignKey& k, const Value& v) { k.Columns(TextListFrom(v)); }),
      Table::Property(u"ReferencedOwner", &CForeignKey::ReferencedOwner,
                      &CForeignKey::ReferencedOwner),
      Table::Property(u"ReferencedTable", &CForeignKey::ReferencedTable,
                      &CForeignKey::ReferencedTable),
      Table::Property(
          u"ReferencedColumns", [](CForeignKey& k) { return TextListValue(k.ReferencedColumns()); },
          [](CForeignKey& k, const Value& v) { k.ReferencedColumns(TextListFrom(v)); }),
      Table::Property(u"DeleteRule", &CForeignKey::DeleteRule, &CForeignKey::DeleteRule),
      Table::Property(u"UpdateRule", &CForeignKey::UpdateRule, &CForeignKey::UpdateRule),
  };
  return table;
}

// Assigning Columns converts the whole array in TextListFrom before the setter runs, so Empty
// reaches it as an empty list and replaces the former columns.
const MemberTable<CIndex>& CIndex::Members() const {
  using Table = MemberTable<CIndex>;
  static const Table table{
      Table::Property(u"Name", &CIndex::Name, &CIndex::Name),
      Table::Property(u"IsUnique", &CIndex::IsUnique, &CIndex::IsUnique),
      Table::Property(u"IsPrimary", &CIndex::IsPrimary, &CIndex::IsPrimary),
      Table::Property(
          u"Columns", [](CIndex& i) { return TextListValue(i.Columns()); },
          [](CIndex& i, const Value& v) { i.Columns(TextListFrom(v)); }),
  };
  return table;
}

// Both members bind directly to their accessors, since neither is a list that needs converting.
const MemberTable<CCheck>& CCheck::Members() const {
  using Table = MemberTable<CCheck>;
  static const Table table{
      Table::Property(u"Name", &CCheck::Name, &CCheck::Name),
      Table::Property(u"Expression", &CCheck::Expression, &CCheck::Expression),
  };
  return table;
}

}  // namespace wendro

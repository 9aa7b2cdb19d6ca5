// Consecutive rows with the same table and constraint name are one index
// or key; its columns are appended as the rows come.
#include "sources/mariadb_constraints.h"

#include <utility>
#include <vector>

#include "sources/model_lists.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

// Returns null for a row whose object is not among the tables, such as one that was not selected.
// The pointer is borrowed from the map's shared pointer.
CTable* TableOf(const MariaDBRows& rows, std::size_t i, const MariaDBTables& tables) {
  auto it = tables.find({rows.Text(i, "object_schema"), rows.Text(i, "object_name")});
  return it == tables.end() ? nullptr : it->second.get();
}

// True when row i starts a constraint other than row i-1's.
bool StartsConstraint(const MariaDBRows& rows, std::size_t i, const char* name_column) {
  // Looks at the previous row only, so the queries must keep a constraint's rows adjacent;
  // scattered rows would start the same constraint twice.
  return i == 0 || rows.At(i, "object_schema") != rows.At(i - 1, "object_schema") ||
         rows.At(i, "object_name") != rows.At(i - 1, "object_name") ||
         rows.At(i, name_column) != rows.At(i - 1, name_column);
}

}  // namespace

// The rows (PRIMARY, a), (PRIMARY, b), (by_b, b) of one table give two indexes: PRIMARY over a and
// b, and by_b over b.
void AddMariaDBIndexes(const MariaDBRows& rows, const MariaDBTables& tables) {
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    CTable* table = TableOf(rows, i, tables);
    // The rows of one index share a table, so they are skipped together or not at all. That is why
    // Indexes().back() below is the index this row belongs to.
    if (!table) continue;
    if (StartsConstraint(rows, i, "index_name")) {
      auto index = CIndex::create();
      index->Name(FromUtf8(rows.Text(i, "index_name")));
      index->IsUnique(rows.Text(i, "non_unique") == "0");
      // ReadRelations finds the primary key columns through this flag.
      index->IsPrimary(rows.Text(i, "index_name") == "PRIMARY");
      Append(*table, &CTable::Indexes, &CTable::Indexes, index);
    }
    // An expression key (MySQL's functional index) has no column name.
    CIndex& index = *table->Indexes().back();
    Append(index, &CIndex::Columns, &CIndex::Columns, FromUtf8(rows.Text(i, "column_name")));
  }
}

void AddMariaDBForeignKeys(const MariaDBRows& rows, const MariaDBTables& tables) {
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    CTable* table = TableOf(rows, i, tables);
    if (!table) continue;
    if (StartsConstraint(rows, i, "constraint_name")) {
      auto key = CForeignKey::create();
      key->Name(FromUtf8(rows.Text(i, "constraint_name")));
      // Owner and Table repeat the table's own names, so the key says both of its ends by itself.
      key->Owner(table->Owner());
      key->Table(table->Name());
      key->ReferencedOwner(FromUtf8(rows.Text(i, "referenced_schema")));
      key->ReferencedTable(FromUtf8(rows.Text(i, "referenced_table")));
      key->UpdateRule(FromUtf8(rows.Text(i, "update_rule")));
      key->DeleteRule(FromUtf8(rows.Text(i, "delete_rule")));
      Append(*table, &CTable::ForeignKeys, &CTable::ForeignKeys, key);
    }
    // The key that this row or an earlier one started.
    CForeignKey& key = *table->ForeignKeys().back();
    // Both lists grow by one entry per row, so equal positions pair up: the second column refers
    // to the second referenced column.
    Append(key, &CForeignKey::Columns, &CForeignKey::Columns,
           FromUtf8(rows.Text(i, "column_name")));
    Append(key, &CForeignKey::ReferencedColumns, &CForeignKey::ReferencedColumns,
           FromUtf8(rows.Text(i, "referenced_column")));
  }
}

// Each row is a whole check, so no grouping is needed and the order of rows only decides the order
// of the list.
void AddMariaDBChecks(const MariaDBRows& rows, const MariaDBTables& tables) {
  for (std::size_t i = 0; i < rows.Size(); ++i) {
    CTable* table = TableOf(rows, i, tables);
    if (!table) continue;
    auto check = CCheck::create();
    check->Name(FromUtf8(rows.Text(i, "constraint_name")));
    check->Expression(FromUtf8(rows.Text(i, "check_clause")));
    Append(*table, &CTable::Checks, &CTable::Checks, check);
  }
}

}  // namespace wendro::sources

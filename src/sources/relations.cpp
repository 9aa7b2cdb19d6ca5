/*
 * Works out what the tables of a schema say about each other. One pass puts each table's keys and
 * indexes in order, files the table under its owner and name, and marks its fields from them. A
 * second pass groups the foreign keys whose target is known under that table, and a third hands
 * each table its group. The sort has to run before the marking, because the first key that holds a
 * field wins.
 */
#include "sources/relations.h"

#include <algorithm>
#include <map>
#include <utility>

namespace wendro::sources {
namespace {

std::shared_ptr<CField> FieldNamed(const CTable& table, const Text& name) {
  if (!table.Fields()) return nullptr;
  for (std::size_t i = 1; i <= table.Fields()->Size(); ++i) {
    const auto& field = *table.Fields()->At(static_cast<int32_t>(i));
    if (field->Name() == name) return field;
  }
  return nullptr;
}

void MarkForeignFields(const CTable& table) {
  for (const auto& key : table.ForeignKeys()) {
    for (std::size_t i = 0; i < key->Columns().size(); ++i) {
      auto field = FieldNamed(table, key->Columns()[i]);
      // A ForeignTable that is already filled marks the field as taken, so a later key in name
      // order changes nothing here.
      if (!field || !field->ForeignTable().empty()) continue;
      field->ForeignKey(key->Name());
      field->ForeignOwner(key->ReferencedOwner());
      field->ForeignTable(key->ReferencedTable());
      if (i < key->ReferencedColumns().size()) field->ForeignField(key->ReferencedColumns()[i]);
    }
  }
}

void MarkUniqueFields(const CTable& table) {
  for (const auto& index : table.Indexes()) {
    if (!index->IsUnique() || index->IsPrimary() || index->Columns().size() != 1) continue;
    if (auto field = FieldNamed(table, index->Columns().front())) field->IsUnique(true);
  }
}

template <class T>
bool ByNameThenColumns(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  if (a->Name() != b->Name()) return a->Name() < b->Name();
  return a->Columns() < b->Columns();
}

void SortKeysAndIndexes(CTable& table) {
  auto keys = table.ForeignKeys();
  std::stable_sort(keys.begin(), keys.end(), ByNameThenColumns<CForeignKey>);
  table.ForeignKeys(std::move(keys));
  auto indexes = table.Indexes();
  std::stable_sort(indexes.begin(), indexes.end(), ByNameThenColumns<CIndex>);
  table.Indexes(std::move(indexes));
}

}  // namespace

void CompleteRelations(Schema& schema) {
  std::map<std::pair<Text, Text>, std::shared_ptr<CTable>> by_name;
  for (const auto& table : schema.tables) {
    SortKeysAndIndexes(*table);
    by_name.try_emplace({table->Owner(), table->Name()}, table);
    MarkForeignFields(*table);
    MarkUniqueFields(*table);
  }
  // This needs by_name complete, since a key may point at a table further down the list. A key
  // whose target was not read finds no entry and is skipped.
  std::map<const CTable*, std::vector<std::shared_ptr<CForeignKey>>> referenced_by;
  for (const auto& table : schema.tables) {
    for (const auto& key : table->ForeignKeys()) {
      auto target = by_name.find({key->ReferencedOwner(), key->ReferencedTable()});
      if (target != by_name.end()) referenced_by[target->second.get()].push_back(key);
    }
  }
  for (const auto& table : schema.tables) {
    auto found = referenced_by.find(table.get());
    if (found != referenced_by.end()) table->ReferencedBy(std::move(found->second));
  }
}

}  // namespace wendro::sources

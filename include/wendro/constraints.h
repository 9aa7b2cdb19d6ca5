// What a table says about its rows beyond its columns: the foreign keys it
// holds or that point at it, its indexes and its check constraints.
//
// These are plain records, filled by a schema reader (or a host) and read by
// templates through dispatch and Python. A foreign key carries the owner and
// name of the table that holds it, so the same record serves as one of the
// table's own ForeignKeys and as one of the ReferencedBy list of the table
// it points at.
#pragma once

#include <memory>
#include <vector>

#include "wendro/dispatch.h"
#include "wendro/member_table.h"

namespace wendro {

class CForeignKey final : public TableDispatch<CForeignKey> {
 public:
  static std::shared_ptr<CForeignKey> create() { return std::make_shared<CForeignKey>(); }

  const Text& Name() const { return name_; }
  void Name(Text v) { name_ = std::move(v); }
  // The table that holds the key.
  const Text& Owner() const { return owner_; }
  void Owner(Text v) { owner_ = std::move(v); }
  const Text& Table() const { return table_; }
  void Table(Text v) { table_ = std::move(v); }
  // The key's columns in order, and their counterparts in the referenced
  // table, in the same order.
  const std::vector<Text>& Columns() const { return columns_; }
  void Columns(std::vector<Text> v) { columns_ = std::move(v); }
  const Text& ReferencedOwner() const { return referenced_owner_; }
  void ReferencedOwner(Text v) { referenced_owner_ = std::move(v); }
  const Text& ReferencedTable() const { return referenced_table_; }
  void ReferencedTable(Text v) { referenced_table_ = std::move(v); }
  const std::vector<Text>& ReferencedColumns() const { return referenced_columns_; }
  void ReferencedColumns(std::vector<Text> v) { referenced_columns_ = std::move(v); }
  // The referential actions in SQL's words: NO ACTION, RESTRICT, CASCADE,
  // SET NULL, SET DEFAULT.
  const Text& DeleteRule() const { return delete_rule_; }
  void DeleteRule(Text v) { delete_rule_ = std::move(v); }
  const Text& UpdateRule() const { return update_rule_; }
  void UpdateRule(Text v) { update_rule_ = std::move(v); }

  Text ClassName() const override { return u"CForeignKey"; }

 private:
  const MemberTable<CForeignKey>& Members() const override;

  Text name_, owner_, table_;
  std::vector<Text> columns_;
  Text referenced_owner_, referenced_table_;
  std::vector<Text> referenced_columns_;
  Text delete_rule_, update_rule_;
};

class CIndex final : public TableDispatch<CIndex> {
 public:
  static std::shared_ptr<CIndex> create() { return std::make_shared<CIndex>(); }

  const Text& Name() const { return name_; }
  void Name(Text v) { name_ = std::move(v); }
  bool IsUnique() const { return is_unique_; }
  void IsUnique(bool v) { is_unique_ = v; }
  // The index that serves the primary key.
  bool IsPrimary() const { return is_primary_; }
  void IsPrimary(bool v) { is_primary_ = v; }
  // Its key columns in order; an expression key reads as its expression.
  const std::vector<Text>& Columns() const { return columns_; }
  void Columns(std::vector<Text> v) { columns_ = std::move(v); }

  Text ClassName() const override { return u"CIndex"; }

 private:
  const MemberTable<CIndex>& Members() const override;

  Text name_;
  bool is_unique_ = false;
  bool is_primary_ = false;
  std::vector<Text> columns_;
};

class CCheck final : public TableDispatch<CCheck> {
 public:
  static std::shared_ptr<CCheck> create() { return std::make_shared<CCheck>(); }

  const Text& Name() const { return name_; }
  void Name(Text v) { name_ = std::move(v); }
  // The condition as the database prints it.
  const Text& Expression() const { return expression_; }
  void Expression(Text v) { expression_ = std::move(v); }

  Text ClassName() const override { return u"CCheck"; }

 private:
  const MemberTable<CCheck>& Members() const override;

  Text name_, expression_;
};

}  // namespace wendro

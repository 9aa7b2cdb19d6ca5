// The schema model: descriptors of a table, view or procedure and its fields.
//
// A host fills these in (usually from a database's catalog) and hands a
// CTable to the generator, which only reads them. Descriptors share CField
// and CFields objects by reference, never by copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "wendro/constraints.h"
#include "wendro/dispatch.h"
#include "wendro/member_table.h"

namespace wendro {

// Direction of a procedure parameter.
enum class enmTypeParam : int32_t {
  NoParam = 0,
  ParamInput = 1,
  ParamOutput = 2,
  ParamInputOutput = 3,
};

// One column of a table or view, or one parameter of a procedure.
class CField final : public TableDispatch<CField> {
 public:
  static std::shared_ptr<CField> create() { return std::make_shared<CField>(); }

  const Text& Name() const { return name_; }
  void Name(Text v) { name_ = std::move(v); }
  const Text& StringType() const { return string_type_; }
  void StringType(Text v) { string_type_ = std::move(v); }
  int16_t ADOConstantValue() const { return ado_constant_value_; }
  void ADOConstantValue(int16_t v) { ado_constant_value_ = v; }
  int32_t DefinedSize() const { return defined_size_; }
  void DefinedSize(int32_t v) { defined_size_ = v; }
  int16_t Precision() const { return precision_; }
  void Precision(int16_t v) { precision_ = v; }
  int16_t NumericScale() const { return numeric_scale_; }
  void NumericScale(int16_t v) { numeric_scale_ = v; }
  // Setting IsPK also sets IsNull (to its opposite); a key never reads as
  // nullable.
  bool IsPK() const { return is_pk_; }
  void IsPK(bool v);
  bool IsNull() const { return is_null_; }
  void IsNull(bool v);
  bool IsIdentity() const { return is_identity_; }
  void IsIdentity(bool v) { is_identity_ = v; }
  bool IsParamProc() const { return is_param_proc_; }
  void IsParamProc(bool v) { is_param_proc_ = v; }
  enmTypeParam TypeParam() const { return type_param_; }
  void TypeParam(enmTypeParam v) { type_param_ = v; }

  // The column's declaration as its database prints it ("numeric(10,2)",
  // "integer[]"), for DDL aimed at that same database.
  const Text& NativeType() const { return native_type_; }
  void NativeType(Text v) { native_type_ = std::move(v); }
  // The default expression as the database holds it; empty when none.
  const Text& DefaultValue() const { return default_value_; }
  void DefaultValue(Text v) { default_value_ = std::move(v); }
  const Text& Comment() const { return comment_; }
  void Comment(Text v) { comment_ = std::move(v); }
  // A generated or computed column: no value may be inserted into it.
  bool IsComputed() const { return is_computed_; }
  void IsComputed(bool v) { is_computed_ = v; }
  // A unique constraint or unique index on this column alone (the primary
  // key is told by IsPK).
  bool IsUnique() const { return is_unique_; }
  void IsUnique(bool v) { is_unique_ = v; }
  bool IsArray() const { return is_array_; }
  void IsArray(bool v) { is_array_ = v; }
  // The labels of an enum type, in their order.
  const std::vector<Text>& EnumValues() const { return enum_values_; }
  void EnumValues(std::vector<Text> v) { enum_values_ = std::move(v); }
  // The first foreign key of the table that this column belongs to, and
  // what it references; for a key of several columns, the counterpart of
  // this one. All empty when the column is in no foreign key.
  const Text& ForeignKey() const { return foreign_key_; }
  void ForeignKey(Text v) { foreign_key_ = std::move(v); }
  const Text& ForeignOwner() const { return foreign_owner_; }
  void ForeignOwner(Text v) { foreign_owner_ = std::move(v); }
  const Text& ForeignTable() const { return foreign_table_; }
  void ForeignTable(Text v) { foreign_table_ = std::move(v); }
  const Text& ForeignField() const { return foreign_field_; }
  void ForeignField(Text v) { foreign_field_ = std::move(v); }

  Text ClassName() const override { return u"CField"; }

 private:
  const MemberTable<CField>& Members() const override;

  Text name_;
  Text string_type_;
  int16_t ado_constant_value_ = 0;
  int32_t defined_size_ = 0;
  int16_t precision_ = 0;
  int16_t numeric_scale_ = 0;
  bool is_pk_ = false;
  bool is_null_ = false;
  bool is_identity_ = false;
  bool is_param_proc_ = false;
  enmTypeParam type_param_ = enmTypeParam::NoParam;
  Text native_type_;
  Text default_value_;
  Text comment_;
  bool is_computed_ = false;
  bool is_unique_ = false;
  bool is_array_ = false;
  std::vector<Text> enum_values_;
  Text foreign_key_;
  Text foreign_owner_;
  Text foreign_table_;
  Text foreign_field_;
};

// The ordered, 1-based list of a descriptor's fields.
class CFields final : public TableDispatch<CFields> {
 public:
  static std::shared_ptr<CFields> create() { return std::make_shared<CFields>(); }

  // Appends the field, or a new field when none is given.
  void Add(std::shared_ptr<CField> field = nullptr);
  // An index is numeric (rounded half to even) or fails: 5 for a text or
  // other non-numeric index, 9 outside 1..Count.
  void Remove(const Value& index);
  void Clear();
  std::shared_ptr<CField> Item(const Value& index) const;
  // Fails with overflow (6) beyond 32767 entries. (Inline: the engine
  // asks at every step to the next field.)
  int16_t Count() const {
    if (fields_->size() > 32767) CountOverflow();
    return static_cast<int16_t>(fields_->size());
  }

  // Direct access for the engine: the field at a 1-based position, or
  // nullptr outside 1..size.
  // (Inline: the engine asks at every read of the current field.)
  const std::shared_ptr<CField>* At(int32_t position) const {
    if (position < 1 || static_cast<std::size_t>(position) > fields_->size()) return nullptr;
    return &(*fields_)[static_cast<std::size_t>(position - 1)];
  }
  // The field itself at a 1-based position, or nullptr outside 1..size.
  // (Inline: the presets ask at every read of the current field.)
  const CField* FieldAt(int32_t position) const {
    // A position below 1 wraps around past every size.
    const std::size_t index = static_cast<std::size_t>(position) - 1;
    return index < fields_->size() ? (*fields_)[index].get() : nullptr;
  }
  std::size_t Size() const { return fields_->size(); }

  Text ClassName() const override { return u"CFields"; }

 private:
  const MemberTable<CFields>& Members() const override;
  std::size_t Position(const Value& index) const;  // 0-based, checked
  [[noreturn]] static void CountOverflow();
  // Clear replaces the list as a whole, so references taken from it earlier
  // stay alive with their own owners.
  std::shared_ptr<std::vector<std::shared_ptr<CField>>> fields_ =
      std::make_shared<std::vector<std::shared_ptr<CField>>>();
};

// What CTable, CView and CProc share: a name, a kind text, an owner, a
// creation date text, the fields and a comment. They differ in the name of
// the kind property, and a table and a procedure add members of their own.
class CDescriptor : public TableDispatch<CDescriptor> {
 public:
  const Text& Name() const { return name_; }
  void Name(Text v) { name_ = std::move(v); }
  const Text& Owner() const { return owner_; }
  void Owner(Text v) { owner_ = std::move(v); }
  const Text& CreateDate() const { return create_date_; }
  void CreateDate(Text v) { create_date_ = std::move(v); }
  // May be null when the host set it so; readers then fail with 91.
  const std::shared_ptr<CFields>& Fields() const { return fields_; }
  void Fields(std::shared_ptr<CFields> v) { fields_ = std::move(v); }
  // The kind property under its common name (TypeTable, TypeView or
  // TypeProcedure).
  const Text& KindText() const { return kind_; }
  void KindText(Text v) { kind_ = std::move(v); }
  const Text& Comment() const { return comment_; }
  void Comment(Text v) { comment_ = std::move(v); }
  // The declaration of a function's result as its database prints it;
  // empty for a procedure. Only CProc publishes it by name; it is held
  // here so that the table a run makes to stand for a procedure carries it
  // to the template (db.tbl.returntype).
  const Text& ReturnType() const { return return_type_; }
  void ReturnType(Text v) { return_type_ = std::move(v); }

 protected:
  explicit CDescriptor(const MemberTable<CDescriptor>& members) : members_(members) {}

 private:
  const MemberTable<CDescriptor>& Members() const override { return members_; }

  const MemberTable<CDescriptor>& members_;
  Text kind_;
  Text name_;
  Text owner_;
  Text create_date_;
  std::shared_ptr<CFields> fields_ = CFields::create();
  Text comment_;
  Text return_type_;
};

class CTable final : public CDescriptor {
 public:
  CTable();
  static std::shared_ptr<CTable> create() { return std::make_shared<CTable>(); }
  const Text& TypeTable() const { return KindText(); }
  void TypeTable(Text v) { KindText(std::move(v)); }

  // The foreign keys this table holds, in the database's order.
  const std::vector<std::shared_ptr<CForeignKey>>& ForeignKeys() const { return foreign_keys_; }
  void ForeignKeys(std::vector<std::shared_ptr<CForeignKey>> v) { foreign_keys_ = std::move(v); }
  // The foreign keys of other tables (or of this one) that reference it.
  const std::vector<std::shared_ptr<CForeignKey>>& ReferencedBy() const { return referenced_by_; }
  void ReferencedBy(std::vector<std::shared_ptr<CForeignKey>> v) { referenced_by_ = std::move(v); }
  const std::vector<std::shared_ptr<CIndex>>& Indexes() const { return indexes_; }
  void Indexes(std::vector<std::shared_ptr<CIndex>> v) { indexes_ = std::move(v); }
  const std::vector<std::shared_ptr<CCheck>>& Checks() const { return checks_; }
  void Checks(std::vector<std::shared_ptr<CCheck>> v) { checks_ = std::move(v); }

  Text ClassName() const override { return u"CTable"; }

 private:
  std::vector<std::shared_ptr<CForeignKey>> foreign_keys_;
  std::vector<std::shared_ptr<CForeignKey>> referenced_by_;
  std::vector<std::shared_ptr<CIndex>> indexes_;
  std::vector<std::shared_ptr<CCheck>> checks_;
};

class CView final : public CDescriptor {
 public:
  CView();
  static std::shared_ptr<CView> create() { return std::make_shared<CView>(); }
  const Text& TypeView() const { return KindText(); }
  void TypeView(Text v) { KindText(std::move(v)); }
  Text ClassName() const override { return u"CView"; }
};

class CProc final : public CDescriptor {
 public:
  CProc();
  static std::shared_ptr<CProc> create() { return std::make_shared<CProc>(); }
  const Text& TypeProcedure() const { return KindText(); }
  void TypeProcedure(Text v) { KindText(std::move(v)); }
  Text ClassName() const override { return u"CProc"; }
};

}  // namespace wendro

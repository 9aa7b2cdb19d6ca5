/*
 * Builds one CField from the facts a source has gathered, filling in from the type's constants
 * whatever the facts leave unset.
 */
#include "sources/column_field.h"

#include "wendro/text.h"

namespace wendro::sources {

std::shared_ptr<CField> MakeField(const ColumnFacts& facts) {
  // Constants the source supplies are preferred to the type table's.
  TypeConstants usual =
      facts.constants.value_or(TypeConstantsFor(facts.type, facts.size.has_value()));
  auto field = CField::create();
  field->Name(FromUtf8(facts.name));
  field->StringType(FromUtf8(facts.type));
  field->ADOConstantValue(usual.ado_constant);
  // A size, precision or scale that is set wins over the one in usual, each on its own: a size of
  // 50 with no scale gives 50 and the usual scale.
  field->DefinedSize(facts.size.value_or(usual.defined_size));
  field->Precision(facts.precision.value_or(usual.precision));
  field->NumericScale(facts.scale.value_or(usual.numeric_scale));
  field->IsPK(facts.is_pk);
  field->IsNull(facts.nullable);
  field->IsIdentity(facts.is_identity);
  field->IsParamProc(facts.param != enmTypeParam::NoParam);
  field->TypeParam(facts.param);
  field->NativeType(FromUtf8(facts.native_type));
  field->DefaultValue(FromUtf8(facts.default_value));
  field->Comment(FromUtf8(facts.comment));
  field->IsComputed(facts.is_computed);
  field->IsArray(facts.is_array);
  field->EnumValues(facts.enum_values);
  return field;
}

}  // namespace wendro::sources

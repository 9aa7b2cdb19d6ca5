// Column types in the classic data-access terms that templates test.
//
// Every schema reader turns a database's own type name into the same few
// facts: the lower-case base name (StringType), the classic data-access type
// constant (ADOConstantValue) and, when the declaration gives none, the
// type's usual DefinedSize, Precision and NumericScale. Readers share this
// table so that one template gives the same code whatever the source. A
// name outside the table is mapped to its nearest entry by SQLite's type
// affinity rules, which classify any type name by the words it contains.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wendro::sources {

// The facts a field takes from its type.
struct TypeConstants {
  int16_t ado_constant = 0;
  int32_t defined_size = 0;
  int16_t precision = 0;
  int16_t numeric_scale = 0;
};

// The classic data-access type constants of the table.
enum AdoType : int16_t {
  kAdoSmallInt = 2,
  kAdoInteger = 3,
  kAdoSingle = 4,
  kAdoDouble = 5,
  kAdoCurrency = 6,
  kAdoBoolean = 11,
  kAdoVariant = 12,
  kAdoTinyInt = 17,
  kAdoUnsignedInt = 19,
  kAdoBigInt = 20,
  kAdoGuid = 72,
  kAdoBinary = 128,
  kAdoChar = 129,
  kAdoWChar = 130,
  kAdoNumeric = 131,
  kAdoDBDate = 133,
  kAdoDBTime = 134,
  kAdoDBTimeStamp = 135,
  kAdoVarChar = 200,
  kAdoLongVarChar = 201,
  kAdoVarWChar = 202,
  kAdoLongVarWChar = 203,
  kAdoVarBinary = 204,
  kAdoLongVarBinary = 205,
};

// The entry of a base type name of the table ("int", "varchar", ...; lower
// case, as BaseTypeName gives it); nothing for any other name.
std::optional<TypeConstants> KnownTypeConstants(std::string_view base_name);

// The entry of the table nearest to any base type name by SQLite's affinity
// rules: a name holding "int" is int; "char", "clob" or "text" is varchar
// when the declaration has a size, else text; "blob" or no name is
// varbinary with a size, else image; "real", "floa" or "doub" is float;
// anything else is a variant ("any").
TypeConstants NearestTypeConstants(std::string_view base_name, bool has_size);

// KnownTypeConstants, else NearestTypeConstants.
TypeConstants TypeConstantsFor(std::string_view base_name, bool has_size);

// A declared column type taken apart: "VARCHAR(50)" is base "varchar" with
// first 50; "decimal(18, 2)" is "decimal" with 18 and 2; "Unsigned  Big
// INT" is "unsigned big int". The base name is lower case with its words
// separated by single spaces; "integer" reads "int", as the familiar type.
struct DeclaredType {
  std::string base;
  std::optional<int32_t> first;   // the first number in parentheses
  std::optional<int32_t> second;  // the second one
};
DeclaredType ParseDeclaredType(std::string_view declared);

// Puts the numbers of a declaration where they belong: the length of a
// character or binary type is its DefinedSize ("varchar(50)"), the numbers
// of decimal and numeric are Precision and NumericScale ("decimal(18,2)";
// scale 0 when only the precision is given). Others ("int(11)") keep the
// usual sizes. Numbers beyond the 16-bit range are clamped.
void ApplyDeclaredSizes(const DeclaredType& type, TypeConstants& constants);

}  // namespace wendro::sources

// The type table and the three look-ups in it.
#include "vars/type_translation.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/number_text.h"
#include "core/sorted_table.h"
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

// How the declaration of a type is written.
enum class Declaration {
  kBare,     // the type name alone
  kSized,    // name(DefinedSize)
  kDecimal,  // name(DefinedSize) with scale 0, else name(Precision,NumericScale)
};

struct TypeRow {
  TextView name;  // lower case; the table is sorted by it
  Declaration declaration;
  TextView data_type_name;
  TextView prefix;
};

constexpr auto kTypes = std::to_array<TypeRow>({
    {u"binary", Declaration::kSized, u"Variant", u"var"},
    {u"bit", Declaration::kBare, u"Byte", u"byt"},
    {u"char", Declaration::kSized, u"String", u"str"},
    {u"datetime", Declaration::kBare, u"Date", u"dat"},
    {u"decimal", Declaration::kDecimal, u"Single", u"sgl"},
    {u"float", Declaration::kBare, u"Double", u"dbl"},
    {u"image", Declaration::kBare, u"Variant", u"var"},
    {u"int", Declaration::kBare, u"Long", u"lng"},
    {u"money", Declaration::kBare, u"Currency", u"cur"},
    {u"nchar", Declaration::kSized, u"String", u"str"},
    {u"ntext", Declaration::kBare, u"Variant", u"var"},
    {u"numeric", Declaration::kDecimal, u"Double", u"dbl"},
    {u"nvarchar", Declaration::kSized, u"String", u"str"},
    {u"real", Declaration::kBare, u"Double", u"dbl"},
    {u"smalldatetime", Declaration::kBare, u"Date", u"dat"},
    {u"smallint", Declaration::kBare, u"Integer", u"int"},
    {u"smallmoney", Declaration::kBare, u"Currency", u"cur"},
    {u"text", Declaration::kBare, u"Variant", u"var"},
    {u"timestamp", Declaration::kBare, u"Date", u"dat"},
    {u"tinyint", Declaration::kBare, u"Integer", u"int"},
    {u"uniqueidentifier", Declaration::kBare, u"Double", u"dbl"},
    {u"varbinary", Declaration::kSized, u"Variant", u"var"},
    {u"varchar", Declaration::kSized, u"String", u"str"},
});

static_assert(SortedByName(kTypes, &TypeRow::name), "the types must be sorted by name, each once");
static_assert(LowerCaseNames(kTypes, &TypeRow::name), "type names are written in lower case");

constexpr std::size_t kLongestName = LongestName(kTypes, &TypeRow::name);

// The order of a text, its letters taken in lower case, against a row's
// lower-case name.
int CompareFolded(TextView text, TextView lower) {
  const std::size_t n = std::min(text.size(), lower.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = AsciiLower(text[i]);
    if (c != lower[i]) return c < lower[i] ? -1 : 1;
  }
  return text.size() < lower.size() ? -1 : (text.size() > lower.size() ? 1 : 0);
}

// The row of a type name, letter case ignored; nullptr for any other text.
// Each field's type is looked up at every read of its declaration, so the
// search folds the letters as it compares instead of copying the name.
const TypeRow* FindType(TextView sql_type) {
  if (sql_type.empty() || sql_type.size() > kLongestName) return nullptr;
  auto row = std::lower_bound(
      kTypes.begin(), kTypes.end(), sql_type,
      [](const TypeRow& r, TextView type) { return CompareFolded(type, r.name) > 0; });
  return row != kTypes.end() && CompareFolded(sql_type, row->name) == 0 ? &*row : nullptr;
}

int32_t IntegerProperty(const ObjectRef& object, TextView name) {
  return ToInteger32(GetProperty(object, name), *Locale::Default());
}

// The declaration of a type of that row: the name as given, with the size,
// or the precision and scale, that its kind of declaration shows.
Text Declare(const TypeRow& row, Text type, int32_t defined_size, int32_t precision,
             int32_t scale) {
  auto numbers = [&type](std::initializer_list<int32_t> values) {
    char16_t separator = u'(';
    for (int32_t value : values) {
      type += separator;
      AppendInteger(type, value);
      separator = u',';
    }
    type += u')';
    return std::move(type);
  };
  switch (row.declaration) {
    case Declaration::kBare:
      return type;
    case Declaration::kSized:
      return numbers({defined_size});
    case Declaration::kDecimal:
      if (scale == 0) return numbers({defined_size});
      return numbers({precision, scale});
  }
  return Text();
}

}  // namespace

Text TranslateTypeSQL(const ObjectRef& descriptor, int16_t field_index) {
  ObjectRef fields = ToObject(GetProperty(descriptor, u"Fields"));
  ObjectRef field = ToObject(CallMethod(fields, u"Item", {Value(field_index)}));
  Text type = GeneralText(GetProperty(field, u"StringType"), *Locale::Default());
  const TypeRow* row = FindType(type);
  if (!row) return Text();
  // The numbers are read only when the type's declaration shows them, as
  // a late-bound host object may fail on a member it does not need.
  switch (row->declaration) {
    case Declaration::kBare:
      return type;
    case Declaration::kSized:
      return Declare(*row, type, IntegerProperty(field, u"DefinedSize"), 0, 0);
    case Declaration::kDecimal: {
      int32_t scale = IntegerProperty(field, u"NumericScale");
      if (scale == 0) return Declare(*row, type, IntegerProperty(field, u"DefinedSize"), 0, 0);
      return Declare(*row, type, 0, IntegerProperty(field, u"Precision"), scale);
    }
  }
  return Text();
}

Text DeclareType(TextView type, int32_t defined_size, int32_t precision, int32_t scale) {
  const TypeRow* row = FindType(type);
  return row ? Declare(*row, Text(type), defined_size, precision, scale) : Text();
}

Text DataTypeName(TextView sql_type) {
  const TypeRow* row = FindType(sql_type);
  return row ? Text(row->data_type_name) : Text();
}

Text DataTypePrefix(TextView sql_type) {
  const TypeRow* row = FindType(TrimSpaces(sql_type));
  return row ? Text(row->prefix) : Text();
}

}  // namespace wendro

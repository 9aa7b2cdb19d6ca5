// The SQL type table through its three translations, and TranslateTypeSQL
// on every kind of descriptor.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "support/generator_fixture.h"
#include "support/text_printing.h"
#include "vars/type_translation.h"
#include "wendro/dynamic_object.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;

struct TypeRowCase {
  const char16_t* type;
  const char16_t* declaration;  // with DefinedSize 50, Precision 18, NumericScale 2
  const char16_t* name;
  const char16_t* prefix;
};

void PrintTo(const TypeRowCase& c, std::ostream* os) {
  *os << ToUtf8(c.type);
}

// Every row of the type table, and two names that are not in it.
constexpr TypeRowCase kRows[] = {
    {u"bit", u"bit", u"Byte", u"byt"},
    {u"tinyint", u"tinyint", u"Integer", u"int"},
    {u"smallint", u"smallint", u"Integer", u"int"},
    {u"int", u"int", u"Long", u"lng"},
    {u"real", u"real", u"Double", u"dbl"},
    {u"float", u"float", u"Double", u"dbl"},
    {u"money", u"money", u"Currency", u"cur"},
    {u"smallmoney", u"smallmoney", u"Currency", u"cur"},
    {u"datetime", u"datetime", u"Date", u"dat"},
    {u"smalldatetime", u"smalldatetime", u"Date", u"dat"},
    {u"timestamp", u"timestamp", u"Date", u"dat"},
    {u"uniqueidentifier", u"uniqueidentifier", u"Double", u"dbl"},
    {u"text", u"text", u"Variant", u"var"},
    {u"ntext", u"ntext", u"Variant", u"var"},
    {u"image", u"image", u"Variant", u"var"},
    {u"char", u"char(50)", u"String", u"str"},
    {u"nchar", u"nchar(50)", u"String", u"str"},
    {u"varchar", u"varchar(50)", u"String", u"str"},
    {u"nvarchar", u"nvarchar(50)", u"String", u"str"},
    {u"binary", u"binary(50)", u"Variant", u"var"},
    {u"varbinary", u"varbinary(50)", u"Variant", u"var"},
    {u"decimal", u"decimal(18,2)", u"Single", u"sgl"},
    {u"numeric", u"numeric(18,2)", u"Double", u"dbl"},
    {u"varchar2", u"", u"", u""},
    {u"", u"", u"", u""},
};

class TypeTable : public ::testing::TestWithParam<TypeRowCase> {};

TEST_P(TypeTable, TranslatesThreeWays) {
  const TypeRowCase& c = GetParam();
  GeneratorFixture f;
  auto table = testing::MakeTable(u"T", {{c.type, c.type, 50, 18, 2}});
  f.gen->Table(table);
  EXPECT_EQ(f.gen->TranslateTypeSQL(table), c.declaration);
  EXPECT_EQ(DataTypeName(c.type), c.name);
  EXPECT_EQ(DataTypePrefix(c.type), c.prefix);
  // The presets give the same, and so does the type in capitals (the
  // declaration keeps the host's letter case).
  EXPECT_FALSE(
      f.Run(u"write tbl.fld.stringtype & \"|\" & vb.fld.stringtype & \"|\" & vb.fld.prefix;"));
  EXPECT_EQ(f.gen->Code(), Text(c.declaration) + u"|" + c.name + u"|" + c.prefix);
  GeneratorFixture upper;
  Text shouted = upper.host->GetLocale()->ToUpper(c.type);
  auto upper_table = testing::MakeTable(u"T", {{u"A", shouted, 50, 18, 2}});
  EXPECT_EQ(upper.gen->TranslateTypeSQL(upper_table),
            upper.host->GetLocale()->ToUpper(c.declaration));
  EXPECT_EQ(DataTypeName(shouted), c.name);
  EXPECT_EQ(DataTypePrefix(shouted), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(AllRows, TypeTable, ::testing::ValuesIn(kRows));

// The row of kRows that is the type table's row of a name, its letters
// compared as the table compares them (A to Z folded, nothing else);
// nullptr when the table has none.
const TypeRowCase* ExpectedRow(TextView type) {
  for (const TypeRowCase& row : kRows) {
    if (*row.name != 0 && EqualsAsciiNoCase(type, row.type)) return &row;
  }
  return nullptr;
}

std::vector<char16_t> Characters(char16_t first, char16_t last) {
  std::vector<char16_t> characters;
  for (char16_t c = first; c <= last; ++c) characters.push_back(c);
  return characters;
}

// Names around every row: its letters in other cases, and names one step
// from it (a letter changed, dropped or added, or swapped for a non-ASCII
// look-alike). Each must give its own row when it is one, and nothing
// otherwise.
TEST(TypeTranslation, NamesAroundEveryRow) {
  std::vector<Text> names;
  for (const TypeRowCase& row : kRows) {
    const Text lower = row.type;
    if (lower.empty()) continue;
    Text upper = lower, mixed = lower, capitalised = lower;
    for (std::size_t i = 0; i < lower.size(); ++i) {
      upper[i] = lower[i] - 32;
      if (i % 2 == 1) mixed[i] = lower[i] - 32;
    }
    capitalised[0] = lower[0] - 32;
    names.insert(names.end(),
                 {lower, upper, mixed, capitalised, lower + u"s", u"n" + lower, lower + u"\u0161"});
    for (std::size_t n = 1; n < lower.size(); ++n) {
      names.push_back(lower.substr(0, n));
      names.push_back(lower.substr(n));
    }
    for (std::size_t i = 0; i < lower.size(); ++i) {
      Text near = lower;
      // Inside the name: the next letter, a character sharing the letter's
      // low byte (a fold that drops the high byte takes it for the
      // letter) and the fullwidth form. At the ends, where a name is told
      // from its neighbours first, every character up to U+017F.
      const bool end = i == 0 || i + 1 == lower.size();
      const std::vector<char16_t> others =
          end ? Characters(u'!', u'\u017f')
              : std::vector<char16_t>{static_cast<char16_t>(lower[i] + 1),
                                      static_cast<char16_t>(lower[i] | 0x100),
                                      static_cast<char16_t>(lower[i] - u'a' + u'\uff41')};
      for (char16_t other : others) {
        near[i] = other;
        names.push_back(near);
      }
    }
  }
  // Letters that Unicode folds to ASCII ones, or that look like them; the
  // table folds A to Z only.
  names.insert(names.end(), {u"\u0130nt", u"\u0131nt", u"\u017fmallint", u"tinyin\u0442",
                             u"b\u0131t", u"\u212a"});
  names.push_back(Text(u"int\0", 4));
  names.push_back(Text(17, u'a'));
  names.push_back(Text(u"uniqueidentifier") + u"r");

  for (const Text& name : names) {
    SCOPED_TRACE(ToUtf8(name));
    const TypeRowCase* row = ExpectedRow(name);
    const Text declaration = row ? name + Text(row->declaration).substr(name.size()) : Text();
    EXPECT_EQ(DeclareType(name, 50, 18, 2), declaration);
    EXPECT_EQ(DataTypeName(name), row ? row->name : u"");
    EXPECT_EQ(DataTypePrefix(name), row ? row->prefix : u"");
    Text appended = u"x;";
    AppendTypeDeclaration(appended, name, 50, 18, 2);
    EXPECT_EQ(appended, u"x;" + declaration);
  }
}

// The numbers a declaration shows, at the ends of their range, and which of
// them each kind of type shows.
TEST(TypeTranslation, DeclaredNumbers) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const struct {
    const char16_t* type;
    int32_t size, precision, scale;
    const char16_t* declaration;
  } cases[] = {
      {u"varchar", kMin, 1, 1, u"varchar(-2147483648)"},
      {u"NVARCHAR", kMax, 0, 0, u"NVARCHAR(2147483647)"},
      {u"char", 0, 5, 5, u"char(0)"},
      {u"binary", -1, 0, 0, u"binary(-1)"},
      {u"Decimal", 9, 18, 0, u"Decimal(9)"},
      {u"decimal", 9, -18, -2, u"decimal(-18,-2)"},
      {u"numeric", 0, kMax, kMin, u"numeric(2147483647,-2147483648)"},
      {u"numeric", 1000000000, 999999999, 10, u"numeric(999999999,10)"},
      {u"int", 4, 10, 0, u"int"},
      {u"money", 8, 19, 4, u"money"},
      {u"varchar ", 50, 0, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.type));
    EXPECT_EQ(DeclareType(c.type, c.size, c.precision, c.scale), c.declaration);
    Text appended = u"(";
    AppendTypeDeclaration(appended, c.type, c.size, c.precision, c.scale);
    EXPECT_EQ(appended, Text(u"(") + c.declaration);
  }
  // Every count of digits, at both ends, with and without a sign.
  for (int64_t power = 1; power <= 1000000000; power *= 10) {
    for (int64_t magnitude : {power, std::min<int64_t>(power * 10 - 1, kMax)}) {
      for (int64_t number : {magnitude, -magnitude}) {
        const Text digits = FromUtf8(std::to_string(number));
        const auto n = static_cast<int32_t>(number);
        SCOPED_TRACE(number);
        EXPECT_EQ(DeclareType(u"varbinary", n, 7, 7), u"varbinary(" + digits + u")");
        EXPECT_EQ(DeclareType(u"decimal", 7, n, n), u"decimal(" + digits + u"," + digits + u")");
      }
    }
  }
  // Appending several declarations builds one text, as a column list does.
  Text columns;
  AppendTypeDeclaration(columns, u"int", 4, 10, 0);
  AppendTypeDeclaration(columns, u"varchar2", 4, 10, 0);
  AppendTypeDeclaration(columns, u"nchar", 12, 0, 0);
  EXPECT_EQ(columns, u"intnchar(12)");
}

TEST(TypeTranslation, SizesAndLetterCase) {
  const struct {
    testing::FieldDef field;
    const char16_t* declaration;
  } cases[] = {
      {{u"a", u"VarChar", 50}, u"VarChar(50)"},
      {{u"a", u"varchar", -1}, u"varchar(-1)"},
      {{u"a", u"numeric", 19, 10, 0}, u"numeric(19)"},
      {{u"a", u"decimal", 9, 18, 0}, u"decimal(9)"},
      {{u"a", u"int", 4}, u"int"},
      {{u"a", u" int ", 4}, u""},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    auto table = testing::MakeTable(u"T", {c.field});
    f.gen->Table(table);
    EXPECT_EQ(f.gen->TranslateTypeSQL(table), c.declaration) << ToUtf8(c.field.type);
  }
  // Only the prefix trims.
  EXPECT_EQ(DataTypePrefix(u" int "), u"lng");
  EXPECT_EQ(DataTypeName(u" int "), u"");
  EXPECT_EQ(DataTypeName(u"Int"), u"Long");
}

TEST(TypeTranslation, AnyDescriptorByMemberName) {
  GeneratorFixture f;
  auto field = CField::create();
  field->StringType(u"nvarchar");
  field->DefinedSize(20);
  auto view = CView::create();
  view->Fields()->Add(field);
  auto proc = CProc::create();
  proc->Fields(view->Fields());
  EXPECT_EQ(f.gen->TranslateTypeSQL(view), u"nvarchar(20)");
  EXPECT_EQ(f.gen->TranslateTypeSQL(proc), u"nvarchar(20)");
  // Through dispatch, as a late-bound host calls it.
  EXPECT_EQ(CallMethod(f.gen, u"TranslateTypeSQL", {Value(view)}), Value(u"nvarchar(20)"));
  // Any object with the members will do.
  auto fake_field = DynamicObject::create();
  fake_field->SetProperty(u"StringType", Value(u"char"));
  fake_field->SetProperty(u"DefinedSize", Value(3));
  fake_field->SetProperty(u"Precision", Value(int16_t{0}));
  fake_field->SetProperty(u"NumericScale", Value(int16_t{0}));
  auto fake_fields = DynamicObject::create();
  fake_fields->DefineMethod(u"Item", [&](std::span<Value>) { return Value(fake_field); });
  auto fake = DynamicObject::create();
  fake->SetProperty(u"Fields", Value(fake_fields));
  EXPECT_EQ(f.gen->TranslateTypeSQL(fake), u"char(3)");
}

TEST(TypeTranslation, FailuresGoToTheCaller) {
  GeneratorFixture f;
  try {
    f.gen->TranslateTypeSQL(CTable::create());
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 9);
  }
  try {
    f.gen->TranslateTypeSQL(DynamicObject::create());
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 438);
  }
  EXPECT_THROW(f.gen->TranslateTypeSQL(nullptr), AutomationError);
}

}  // namespace
}  // namespace wendro

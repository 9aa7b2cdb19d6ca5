// The SQL type table through its three translations, and TranslateTypeSQL
// on every kind of descriptor.
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(
    AllRows, TypeTable,
    ::testing::Values(TypeRowCase{u"bit", u"bit", u"Byte", u"byt"},
                      TypeRowCase{u"tinyint", u"tinyint", u"Integer", u"int"},
                      TypeRowCase{u"smallint", u"smallint", u"Integer", u"int"},
                      TypeRowCase{u"int", u"int", u"Long", u"lng"},
                      TypeRowCase{u"real", u"real", u"Double", u"dbl"},
                      TypeRowCase{u"float", u"float", u"Double", u"dbl"},
                      TypeRowCase{u"money", u"money", u"Currency", u"cur"},
                      TypeRowCase{u"smallmoney", u"smallmoney", u"Currency", u"cur"},
                      TypeRowCase{u"datetime", u"datetime", u"Date", u"dat"},
                      TypeRowCase{u"smalldatetime", u"smalldatetime", u"Date", u"dat"},
                      TypeRowCase{u"timestamp", u"timestamp", u"Date", u"dat"},
                      TypeRowCase{u"uniqueidentifier", u"uniqueidentifier", u"Double", u"dbl"},
                      TypeRowCase{u"text", u"text", u"Variant", u"var"},
                      TypeRowCase{u"ntext", u"ntext", u"Variant", u"var"},
                      TypeRowCase{u"image", u"image", u"Variant", u"var"},
                      TypeRowCase{u"char", u"char(50)", u"String", u"str"},
                      TypeRowCase{u"nchar", u"nchar(50)", u"String", u"str"},
                      TypeRowCase{u"varchar", u"varchar(50)", u"String", u"str"},
                      TypeRowCase{u"nvarchar", u"nvarchar(50)", u"String", u"str"},
                      TypeRowCase{u"binary", u"binary(50)", u"Variant", u"var"},
                      TypeRowCase{u"varbinary", u"varbinary(50)", u"Variant", u"var"},
                      TypeRowCase{u"decimal", u"decimal(18,2)", u"Single", u"sgl"},
                      TypeRowCase{u"numeric", u"numeric(18,2)", u"Double", u"dbl"},
                      TypeRowCase{u"varchar2", u"", u"", u""}, TypeRowCase{u"", u"", u"", u""}));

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

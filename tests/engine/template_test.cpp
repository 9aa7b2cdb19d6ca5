// A realistic template: a class with one typed member per field and the
// SELECT that reads them, over a four-field table, compared in full.
#include <gtest/gtest.h>

#include "support/class_and_select_template.h"
#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::kClassAndSelectTemplate;
using testing::MakeTable;

// Builds the table first, hands it to the generator and runs the template once. One long
// comparison then covers what field flags, types and names do to the output.
TEST(Template, ClassAndSelectOverFourFields) {
  GeneratorFixture f;
  f.gen->Legal(u"(c) 2001 Shop");
  auto table = MakeTable(u"Order Lines", {{u"Id", u"int", 4},
                                          {u"Name", u"varchar", 50},
                                          {u"Unit Price", u"decimal", 9, 18, 2},
                                          {u"Created", u"datetime", 8}});
  // The owner becomes the "dbo." prefix in the FROM clause. The field positions below count from
  // 1: At(1) is Id, which gets the "key" line, and At(2) and At(4) are Name and Created, which get
  // "may be empty".
  table->Owner(u"dbo");
  (*table->Fields()->At(1))->IsPK(true);
  (*table->Fields()->At(2))->IsNull(true);
  (*table->Fields()->At(4))->IsNull(true);
  f.gen->Table(table);
  EXPECT_FALSE(f.Run(kClassAndSelectTemplate));
  EXPECT_TRUE(f.Messages().empty());
  // "Unit Price" loses its space in the member name but keeps it, in brackets, in the SELECT.
  EXPECT_EQ(f.gen->Code(),
            u"' (c) 2001 Shop\r\n"
            u"Public Class Order Lines\r\n"
            u"   ' key int\r\n"
            u"   Public lngId As Long\r\n"
            u"   Public strName As String ' may be empty\r\n"
            u"   Public sglUnitPrice As Single\r\n"
            u"   Public datCreated As Date ' may be empty\r\n"
            u"End Class\r\n"
            u"\r\n"
            u"SELECT Id, Name, [Unit Price], Created  FROM dbo.[Order Lines];");
}

}  // namespace
}  // namespace wendro

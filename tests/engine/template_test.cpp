// A realistic template: a class with one typed member per field and the
// SELECT that reads them, over a four-field table, compared in full.
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;

constexpr char16_t kTemplate[] =
    u"/- One member per field; keys get a remark first. -/\r\n"
    u"write \"' \" & cg.legal & str.crlf;\r\n"
    u"write \"Public Class \" & db.tbl.name & str.crlf;\r\n"
    u"var i; set i = 0; db.fld.first; \r\n"
    u"do until i = db.tbl.fieldscount;\r\n"
    u"  if tbl.fld.ispk = True then write str.tab & \"' key \" & tbl.fld.stringtype & str.crlf; "
    u"endif\r\n"
    u"  if tbl.fld.isnull = True then\r\n"
    u"    write str.tab & \"Public \" & vb.fld.prefix & compressname(tbl.fld.name) & \" As \" & "
    u"vb.fld.stringtype & \" ' may be empty\" & str.crlf;\r\n"
    u"  else\r\n"
    u"    write str.tab & \"Public \" & vb.fld.prefix & compressname(tbl.fld.name) & \" As \" & "
    u"vb.fld.stringtype & str.crlf;\r\n"
    u"  endif\r\n"
    u"  db.fld.next; set i = i + 1;\r\n"
    u"loop\r\n"
    u"write \"End Class\" & str.crlf & str.crlf & \"SELECT \";\r\n"
    u"set i = 0; db.fld.first; \r\n"
    u"do until i = db.tbl.fieldscount;\r\n"
    u"  write bracket(tbl.fld.name) & \", \"; db.fld.next; set i = i + 1;\r\n"
    u"loop\r\n"
    u"write skiplastchar(\",\") & \"FROM \" & bracket(db.tbl.owner) & \".\" & bracket(db.tbl.name) "
    u"& \";\";\r\n";

TEST(Template, ClassAndSelectOverFourFields) {
  GeneratorFixture f;
  f.gen->Legal(u"(c) 2001 Shop");
  auto table = MakeTable(u"Order Lines", {{u"Id", u"int", 4},
                                          {u"Name", u"varchar", 50},
                                          {u"Unit Price", u"decimal", 9, 18, 2},
                                          {u"Created", u"datetime", 8}});
  table->Owner(u"dbo");
  (*table->Fields()->At(1))->IsPK(true);
  (*table->Fields()->At(2))->IsNull(true);
  (*table->Fields()->At(4))->IsNull(true);
  f.gen->Table(table);
  EXPECT_FALSE(f.Run(kTemplate));
  EXPECT_TRUE(f.Messages().empty());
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

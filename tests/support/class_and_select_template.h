// A realistic template, shared by the engine's test that runs it over a
// four-field table and the linter's test that finds nothing to warn about
// in it: a class with one typed member per field (keys get a remark first)
// and the SELECT that reads them.
#pragma once

namespace wendro::testing {

inline constexpr char16_t kClassAndSelectTemplate[] =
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

}  // namespace wendro::testing

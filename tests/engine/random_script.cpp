// The script grammar of RandomScript, weighted towards well-formed text so
// that most scripts run some way before they meet a fault.
#include "engine/random_script.h"

namespace wendro::testing {
namespace {

constexpr TextView kVariables[] = {u"a", u"b", u"i", u"n", u"Name", u"zz"};

constexpr TextView kNumbers[] = {u"0",   u"1",     u"2",   u"10",  u"-1",    u"2.5",
                                 u"1e3", u"1,000", u"007", u" 3 ", u"1e999", u".5"};

constexpr TextView kLiterals[] = {u"\"\"",          u"\"ab\"",    u"\"a;b\"", u"\"then\"",
                                  u"\"x endif y\"", u"\"loop\"",  u"\"1\"",   u"\"2.5\"",
                                  u"\"(\"",         u"\")\"",     u"\"a,b\"", u"\"  pad  \"",
                                  u"\"else\"",      u"\"-/ /-\"", u"\"A b\"", u"\"write 1;\""};

constexpr TextView kPresets[] = {u"db.tbl.name",
                                 u"tbl.fld.name",
                                 u"tbl.fld.stringtype",
                                 u"tbl.fld.ispk",
                                 u"tbl.fld.posdatabase",
                                 u"DB.TBL.FIELDSCOUNT",
                                 u"str.crlf",
                                 u"str.tab",
                                 u"sys.date",
                                 u"vb.fld.prefix",
                                 u"cg.author",
                                 u"Tbl.Fld.IsNull",
                                 u"tbl.fld.type",
                                 u"db.tbl.owner",
                                 u"True",
                                 u"False",
                                 u"str.comma",
                                 u"tbl.fld.precision"};

constexpr TextView kOperators[] = {u"+", u"-", u"*", u"/", u"\\", u"&", u"&", u"&", u"%", u"^"};

constexpr TextView kRelations[] = {u"=", u"<>", u"<", u">", u"<=", u">=", u"==", u"=<", u""};

// Each call with the number of arguments it takes.
struct CallForm {
  TextView name;
  int arguments;
};
constexpr CallForm kCalls[] = {
    {u"len(", 1},      {u"ucase(", 1},     {u"trim(", 1},         {u"mid(", 3},
    {u"left(", 2},     {u"right(", 2},     {u"instr(", 3},        {u"replacetext(", 3},
    {u"padright(", 2}, {u"isnumeric(", 1}, {u"skiplastchar(", 1}, {u"crlf(", 1},
    {u"LCase(", 1},    {u"bracket(", 1},   {u"pascalcase(", 1},   {u"isop(", 1}};

constexpr TextView kBlanks[] = {u" ", u" ", u" ", u"  ", u"\r\n", u"\r\n   ", u"\t", u""};

// Text that belongs nowhere: block words alone, a comment or literal left
// open, stray terminators and groups.
constexpr TextView kDebris[] = {u"endif ", u"else ",    u"loop ",   u"/- open", u"\"open",
                                u"; ",     u")",        u"(",       u"then ",   u"-/",
                                u"write",  u"do until", u"set = 1;"};

}  // namespace

Text RandomScript::Script() {
  Text out;
  if (!OneIn(4)) out += u"var a; var b; var i; set i = 0; ";
  if (OneIn(3)) out += u"var n; var Name; ";
  Statements(out, 2 + static_cast<int>(Below(10)), 0);
  return out;
}

void RandomScript::Statements(Text& out, int count, int depth) {
  for (int k = 0; k < count; ++k) {
    Statement(out, depth);
    Blank(out);
  }
}

void RandomScript::Statement(Text& out, int depth) {
  switch (Below(depth < 2 ? 16 : 11)) {
    case 0:
    case 1:
    case 2:
      Keyword(out, u"write ");
      Expression(out, 0);
      Terminator(out, u";");
      break;
    case 3:
      Keyword(out, u"var ");
      out += OneIn(6) ? TextView(u"12") : Pick(kVariables);
      Terminator(out, u";");
      break;
    case 4:
    case 5:
      Keyword(out, u"set ");
      out += OneIn(8) ? TextView(u"velt.crlf") : Pick(kVariables);
      Blank(out);
      Terminator(out, u"=");
      Blank(out);
      Expression(out, 0);
      Terminator(out, u";");
      break;
    case 6:
      out += Pick({TextView(u"db.fld.first;"), TextView(u"db.fld.next;"),
                   TextView(u"db.fld.previous;"), TextView(u"DB.FLD.LAST;")});
      break;
    case 7:
      out += u"/- ";
      if (OneIn(2)) Statement(out, depth + 1);
      if (!OneIn(12)) out += u" -/";
      break;
    case 8:
      out += OneIn(3) ? Pick(kDebris) : TextView(u"set i = i + 1;");
      break;
    case 9:
    case 10:
      // A write of text with the block words in it, which only a literal
      // hides from the searches.
      Keyword(out, u"write ");
      out += Pick(kLiterals);
      Terminator(out, u";");
      break;
    case 11:
    case 12:
    case 13:
      Keyword(out, u"if ");
      Condition(out, 0);
      Blank(out);
      Keyword(out, u"then ");
      Statements(out, 1 + static_cast<int>(Below(3)), depth + 1);
      if (OneIn(2)) {
        Keyword(out, u"else ");
        Statements(out, 1 + static_cast<int>(Below(2)), depth + 1);
      }
      if (!OneIn(10)) Keyword(out, u"endif ");
      break;
    default:
      // Most loops count up to a bound; the others end by the test's budget.
      Keyword(out, u"do until ");
      if (OneIn(4)) {
        Condition(out, 0);
      } else {
        out += u"i > ";
        out += Pick({TextView(u"2"), TextView(u"db.tbl.fieldscount"), TextView(u"0")});
      }
      Terminator(out, u";");
      Blank(out);
      if (!OneIn(5)) out += u"set i = i + 1; ";
      Statements(out, 1 + static_cast<int>(Below(3)), depth + 1);
      if (!OneIn(10)) Keyword(out, u"loop ");
      break;
  }
}

void RandomScript::Expression(Text& out, int depth) {
  Term(out, depth);
  const uint32_t more = Below(4);
  for (uint32_t k = 0; k < more; ++k) {
    if (!OneIn(3)) Blank(out);
    out += OneIn(15) ? TextView() : Pick(kOperators);
    if (!OneIn(3)) Blank(out);
    Term(out, depth);
  }
}

void RandomScript::Term(Text& out, int depth) {
  switch (Below(depth < 2 ? 9 : 6)) {
    case 0:
      out += Pick(kNumbers);
      break;
    case 1:
    case 2:
      out += Pick(kLiterals);
      break;
    case 3:
      out += Pick(kVariables);
      break;
    case 4:
    case 5:
      out += Pick(kPresets);
      break;
    case 6:
    case 7:
      Call(out, depth + 1);
      break;
    default:
      out += u"(";
      Expression(out, depth + 1);
      if (!OneIn(8)) out += u")";
      break;
  }
}

void RandomScript::Call(Text& out, int depth) {
  const CallForm& call = kCalls[Below(sizeof kCalls / sizeof kCalls[0])];
  out += call.name;
  for (int k = 0; k < call.arguments; ++k) {
    if (k > 0) out += OneIn(10) ? TextView() : TextView(u",");
    if (OneIn(3)) {
      out += Pick(kNumbers);
    } else {
      Expression(out, depth);
    }
  }
  if (!OneIn(8)) out += u")";
}

void RandomScript::Condition(Text& out, int depth) {
  Expression(out, depth);
  Blank(out);
  out += Pick(kRelations);
  Blank(out);
  Expression(out, depth);
}

void RandomScript::Blank(Text& out) {
  out += Pick(kBlanks);
}

void RandomScript::Terminator(Text& out, TextView terminator) {
  const uint32_t roll = Below(16);
  if (roll == 0) return;
  out += terminator;
  if (roll == 1) out += terminator;
}

void RandomScript::Keyword(Text& out, TextView keyword) {
  if (!OneIn(10)) {
    out += keyword;
    return;
  }
  for (char16_t c : keyword) {
    out.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c);
  }
}

}  // namespace wendro::testing

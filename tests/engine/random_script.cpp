// The script grammar of RandomScript, weighted towards well-formed text so
// that most scripts run some way before they meet a fault.
#include "engine/random_script.h"

#include <string>

namespace wendro::testing {
namespace {

constexpr TextView kVariables[] = {u"a", u"b", u"i", u"a", u"b", u"Name"};

constexpr TextView kNumbers[] = {u"0",   u"1",     u"2",   u"10",  u"-1", u"2.5",
                                 u"1e3", u"1,000", u"007", u" 3 ", u".5"};
constexpr TextView kSmallNumbers[] = {u"1", u"2", u"3"};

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

constexpr TextView kOperators[] = {u"+", u"-", u"*", u"&", u"&", u"&", u"&"};
// Not operators, or ones that fail on most operands (division by zero).
constexpr TextView kBadOperators[] = {u"%", u"^", u"", u"/", u"\\"};

constexpr TextView kRelations[] = {u"=", u"<>", u"<", u">", u"<=", u">="};
constexpr TextView kBadRelations[] = {u"==", u"=<", u"", u"<<>"};

// Each call with what its arguments are: T an expression, N a small number.
struct CallForm {
  TextView name;
  TextView arguments;
};
constexpr CallForm kCalls[] = {
    {u"len(", u"T"},       {u"ucase(", u"T"},         {u"trim(", u"T"},
    {u"mid(", u"TNN"},     {u"left(", u"TN"},         {u"right(", u"TN"},
    {u"instr(", u"NTT"},   {u"replacetext(", u"TTT"}, {u"padright(", u"TN"},
    {u"isnumeric(", u"T"}, {u"skiplastchar(", u"T"},  {u"crlf(", u"N"},
    {u"LCase(", u"T"},     {u"bracket(", u"T"},       {u"pascalcase(", u"T"},
    {u"isop(", u"T"}};

constexpr TextView kBlanks[] = {u" ", u" ", u" ", u"  ", u"\r\n", u"\r\n   ", u"\t"};

// Text that belongs nowhere: block words alone, a comment or literal left
// open, stray terminators and groups.
constexpr TextView kDebris[] = {u"endif ", u"else ",    u"loop ",   u"/- open", u"\"open",
                                u"; ",     u")",        u"(",       u"then ",   u"-/",
                                u"write",  u"do until", u"set = 1;"};

}  // namespace

Text RandomScript::Script() {
  fault_rate_ = OneIn(2) ? 0 : 4 + Below(30);
  fresh_names_ = 0;
  Text out;
  out += u"var k; set k = 0; ";
  if (!Fault()) out += u"var a; var b; var i; set i = 0; set a = \"ab\"; var Name; ";
  Statements(out, 2 + static_cast<int>(Below(10)), 0);
  // The variables' last values, for a run that gets this far.
  out += u"\r\nwrite \"|\" & a & \"|\" & b & \"|\" & i & \"|\" & Name;";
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
      // A name declared twice or a number is a fault; a clean script
      // declares a new name.
      Keyword(out, u"var ");
      if (Fault()) {
        out += OneIn(2) ? TextView(u"12") : Pick(kVariables);
      } else {
        std::string fresh = "v" + std::to_string(++fresh_names_);
        out.append(fresh.begin(), fresh.end());
      }
      Terminator(out, u";");
      break;
    case 4:
    case 5: {
      Keyword(out, u"set ");
      const TextView name = Fault() ? TextView(u"velt.crlf") : Pick(kVariables);
      out += name;
      InlineBlank(out);
      Terminator(out, u"=");
      InlineBlank(out);
      // Often the list-building form, which joins onto the variable set
      // (and now and then reads it again further on).
      if (OneIn(2)) {
        out += name;
        out += u" & ";
        if (OneIn(3)) {
          out += name;
          out += u" & ";
        }
      }
      Expression(out, 0);
      Terminator(out, u";");
      break;
    }
    case 6:
      out += Pick({TextView(u"db.fld.first;"), TextView(u"db.fld.next;"),
                   TextView(u"db.fld.previous;"), TextView(u"DB.FLD.LAST;")});
      break;
    case 7:
      out += u"/- ";
      if (OneIn(2)) Statement(out, depth + 1);
      if (!Fault()) out += u" -/";
      break;
    case 8:
      out += Fault() ? Pick(kDebris) : TextView(u"set i = i + 1;");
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
      InlineBlank(out);
      Keyword(out, u"then ");
      Statements(out, 1 + static_cast<int>(Below(3)), depth + 1);
      if (OneIn(2)) {
        Keyword(out, u"else ");
        Statements(out, 1 + static_cast<int>(Below(2)), depth + 1);
      }
      if (!Fault()) Keyword(out, u"endif ");
      break;
    default:
      // Every loop counts k, which nothing else sets, up to a small bound:
      // a loop whose body joins a variable onto itself doubles it at each
      // pass, so no loop may run long. The count stands after a blank even
      // in a faulty script: a statement that follows the condition's ";"
      // with no blank between does not run, and the doubling would then
      // fill the memory before the test's budget of host calls ends the
      // loop.
      Keyword(out, u"do until ");
      out += u"k > ";
      out +=
          Pick({TextView(u"2"), TextView(u"1"), TextView(u"0"), TextView(u"tbl.fld.posdatabase")});
      Terminator(out, u";");
      Blank(out);
      out += u" set k = k + 1; ";
      Statements(out, 1 + static_cast<int>(Below(3)), depth + 1);
      if (!Fault()) Keyword(out, u"loop ");
      break;
  }
}

void RandomScript::Expression(Text& out, int depth) {
  Term(out, depth);
  const uint32_t more = Below(4);
  for (uint32_t k = 0; k < more; ++k) {
    // Only blanks are trimmed off an operand: a line break or tab beside
    // one is a fault.
    if (!OneIn(3)) out += Fault() ? Pick(kBlanks) : TextView(u" ");
    out += Fault() ? Pick(kBadOperators) : Pick(kOperators);
    if (!OneIn(3)) out += Fault() ? Pick(kBlanks) : TextView(u" ");
    Term(out, depth);
  }
}

void RandomScript::Term(Text& out, int depth) {
  switch (Below(depth < 2 ? 9 : 6)) {
    case 0:
      out += Fault() ? TextView(u"1e999") : Pick(kNumbers);
      break;
    case 1:
    case 2:
      out += Pick(kLiterals);
      break;
    case 3:
      out += Fault() ? TextView(u"zz") : Pick(kVariables);
      break;
    case 4:
    case 5:
      out += Pick(kPresets);
      break;
    case 6:
    case 7:
      if (Fault()) {
        OpenCalls(out);
      } else {
        Call(out, depth + 1);
      }
      break;
    default:
      out += u"(";
      Expression(out, depth + 1);
      if (!Fault()) out += u")";
      break;
  }
}

void RandomScript::Call(Text& out, int depth) {
  const CallForm& call = kCalls[Below(sizeof kCalls / sizeof kCalls[0])];
  out += call.name;
  for (std::size_t k = 0; k < call.arguments.size(); ++k) {
    if (k > 0 && !Fault()) out += u",";
    if (Fault()) {
      out += Pick(kNumbers);
    } else if (call.arguments[k] == u'N') {
      out += Pick(kSmallNumbers);
    } else {
      Expression(out, depth);
    }
  }
  if (!Fault()) out += u")";
}

void RandomScript::OpenCalls(Text& out) {
  for (uint32_t k = 2 + Below(4); k > 0; --k) {
    out += kCalls[Below(sizeof kCalls / sizeof kCalls[0])].name;
    out += OneIn(2) ? Pick(kLiterals) : Pick(kNumbers);
    out += u" ";
  }
}

void RandomScript::Condition(Text& out, int depth) {
  Expression(out, depth);
  InlineBlank(out);
  out += Fault() ? Pick(kBadRelations) : Pick(kRelations);
  InlineBlank(out);
  Expression(out, depth);
}

void RandomScript::Blank(Text& out) {
  if (!Fault()) out += Pick(kBlanks);
}

void RandomScript::InlineBlank(Text& out) {
  out += Fault() ? Pick(kBlanks) : TextView(u" ");
}

void RandomScript::Terminator(Text& out, TextView terminator) {
  if (Fault()) return;
  out += terminator;
  if (Fault()) out += terminator;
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

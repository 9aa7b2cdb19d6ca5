// Pass 1: every built-in call becomes a literal of its result.
//
// A built-in function is one row of kFunctions: its name as a script calls
// it, how many arguments it takes, and the routine that computes its result.
// Nothing else lists the functions: the lookup by first letter is built
// from the rows when compiling (KeywordTable), and the checks beside it
// refuse, at compile time, a table the lookup could not serve (a name
// written twice or not in lower case, a row without its routine or with an
// argument count the reader cannot hold).
//
// The scan matches a function name with its "(" at every position, letter
// case ignored, inside literals too. Each argument is read, then evaluated
// as an expression of its own, before the next is read.
#include "expr/functions.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/number_text.h"
#include "core/word_case.h"
#include "expr/argument_reader.h"
#include "expr/expression.h"
#include "expr/function_helpers.h"
#include "expr/keyword_table.h"
#include "expr/operators.h"
#include "expr/value_text.h"

namespace wendro {
namespace {

constexpr std::size_t kMostArguments = 3;

// What a computation receives: the run, its locale, and the arguments'
// texts, as many as its row says.
struct Call {
  InterpreterState& state;
  const Locale& locale;
  std::span<const Text> args;
};

using Computation = Text (*)(const Call& call);

struct BuiltIn {
  TextView keyword;  // the name: lower-case ASCII letters and the "(" that opens the call
  int arguments;     // 1 to kMostArguments
  Computation compute;
};

const Text& Boolean(bool b) {
  static const Text kTrue = u"True", kFalse = u"False";
  return b ? kTrue : kFalse;
}

int32_t Length(TextView t) {
  return static_cast<int32_t>(t.size());
}

[[noreturn]] void InvalidArgument(const char16_t* what) {
  throw AutomationError(ErrorNumber::InvalidProcedureCall,
                        Text(u"Invalid procedure call or argument: ") + what);
}

Text Instr(const Call& c) {
  TextView searched = c.args[1], sought = c.args[2];
  int32_t start = TextToInteger(c.args[0], c.locale, u"start of instr(");
  if (start < 1) InvalidArgument(u"the start of instr( is below 1");
  if (start > Length(searched) + 1) return u"0";
  if (sought.empty()) return FormatInteger(start);
  std::size_t found = searched.find(sought, static_cast<std::size_t>(start - 1));
  return found == TextView::npos ? Text(u"0") : FormatInteger(static_cast<int64_t>(found) + 1);
}

int32_t Count(TextView count_text, const Locale& locale, const char16_t* function) {
  int32_t count = TextToInteger(count_text, locale, Text(u"count of ") + function);
  if (count < 0) {
    throw AutomationError(
        ErrorNumber::InvalidProcedureCall,
        Text(u"Invalid procedure call or argument: the count of ") + function + u" is negative");
  }
  return count;
}

Text Right(const Call& c) {
  const Text& text = c.args[0];
  auto n = static_cast<std::size_t>(Count(c.args[1], c.locale, u"right("));
  return n >= text.size() ? text : text.substr(text.size() - n);
}

Text Left(const Call& c) {
  auto n = static_cast<std::size_t>(Count(c.args[1], c.locale, u"left("));
  return c.args[0].substr(0, n);
}

Text Mid(const Call& c) {
  TextView text = c.args[0];
  int32_t start = TextToInteger(c.args[1], c.locale, u"start of mid(");
  if (start < 1) InvalidArgument(u"the start of mid( is below 1");
  int32_t count = Count(c.args[2], c.locale, u"mid(");
  if (start > Length(text)) return Text();
  return Text(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

// Every occurrence of the second text replaced by the third, compared
// exactly, left to right, a replacement never searched again.
Text ReplaceText(const Call& c) {
  const Text& text = c.args[0];
  TextView sought = c.args[1], replacement = c.args[2];
  if (sought.empty()) return text;
  Text out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t found; (found = text.find(sought, from)) != Text::npos;
       from = found + sought.size()) {
    out.append(text, from, found - from);
    out.append(replacement);
  }
  out.append(text, from);
  return out;
}

// Blanks added up to the width, counted in code units as len( counts.
Text PadRight(const Call& c) {
  Text text = c.args[0];
  int32_t width = TextToInteger(c.args[1], c.locale, u"width of padright(");
  if (width > Length(text)) text.append(static_cast<std::size_t>(width - Length(text)), u' ');
  return text;
}

Text InCaseForm(const Call& c, CaseForm form) {
  return ToCaseForm(c.args[0], form, c.locale);
}

// clang-format off
constexpr auto kFunctions = std::to_array<BuiltIn>({
    {u"bracket(", 1, [](const Call& c) { return BracketName(c.args[0]); }},
    {u"compressname(", 1, [](const Call& c) { return CompressName(c.args[0]); }},
    {u"trim(", 1, [](const Call& c) { return Text(TrimSpaces(c.args[0])); }},
    {u"tab(", 1, [](const Call& c) { return RepeatByCount(c.args[0], u"\t", c.locale, u"tab("); }},
    {u"crlf(", 1, [](const Call& c) { return RepeatByCount(c.args[0], u"\r\n", c.locale, u"crlf("); }},
    {u"skiplastchar(", 1, [](const Call& c) { return RemoveLastInCode(c.state, c.args[0]); }},
    {u"lcase(", 1, [](const Call& c) { return c.locale.ToLower(c.args[0]); }},
    {u"ucase(", 1, [](const Call& c) { return c.locale.ToUpper(c.args[0]); }},
    {u"len(", 1, [](const Call& c) { return FormatInteger(static_cast<int64_t>(c.args[0].size())); }},
    {u"isnumeric(", 1, [](const Call& c) { return Boolean(IsNumericText(c.args[0], c.locale)); }},
    {u"isop(", 1, [](const Call& c) { return Boolean(IsOperatorChar(TextView(c.args[0]))); }},
    {u"instr(", 3, Instr},
    {u"right(", 2, Right},
    {u"left(", 2, Left},
    {u"mid(", 3, Mid},
    {u"pascalcase(", 1, [](const Call& c) { return InCaseForm(c, CaseForm::kPascal); }},
    {u"camelcase(", 1, [](const Call& c) { return InCaseForm(c, CaseForm::kCamel); }},
    {u"snakecase(", 1, [](const Call& c) { return InCaseForm(c, CaseForm::kSnake); }},
    {u"kebabcase(", 1, [](const Call& c) { return InCaseForm(c, CaseForm::kKebab); }},
    {u"replacetext(", 3, ReplaceText},
    {u"padright(", 2, PadRight},
});
// clang-format on

constexpr bool WellFormed(const BuiltIn& f) {
  if (f.keyword.size() < 2 || f.keyword.back() != u'(') return false;
  if (!std::all_of(f.keyword.begin(), f.keyword.end() - 1,
                   [](char16_t c) { return c >= u'a' && c <= u'z'; })) {
    return false;
  }
  return f.arguments >= 1 && f.arguments <= static_cast<int>(kMostArguments) && f.compute;
}
static_assert(std::all_of(kFunctions.begin(), kFunctions.end(), WellFormed),
              "a built-in needs a lower-case name with its \"(\", 1 to 3 arguments and a routine");

constexpr KeywordTable kLookup(kFunctions);
static_assert(kLookup.Unambiguous(), "built-in names are written in lower case, each once");

}  // namespace

TextView BuiltInNameAt(TextView text, int32_t pos) {
  if (pos < 1 || pos > Length(text)) return {};
  const BuiltIn* call = kLookup.At(text, pos);
  return call ? call->keyword : TextView();
}

Text ExpandFunctions(InterpreterState& state, TextView text) {
  Text out;
  out.reserve(text.size());
  const int32_t n = Length(text);
  int32_t i = 1;
  while (i <= n) {
    // Copy the stretch up to the next call in one piece.
    int32_t plain = i;
    const BuiltIn* call = nullptr;
    while (plain <= n && !(call = kLookup.At(text, plain))) ++plain;
    out.append(text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(plain - i)));
    i = plain;
    if (!call) break;
    i += Length(call->keyword);
    std::array<Text, kMostArguments> args;
    for (int k = 0; k < call->arguments; ++k) {
      TextView terminator = k + 1 == call->arguments ? u")" : u",";
      Argument argument = ReadArgument(state, i, terminator, text);
      // Without a terminator the scan goes on at the end of the text, never
      // back to this call.
      i = argument.resume ? *argument.resume : n + 1;
      args[static_cast<std::size_t>(k)] = ValueToText(
          EvaluateExpression(state, ValueToText(argument.text, *state.locale)), *state.locale);
    }
    // Held for the length of the computation.
    std::shared_ptr<const Locale> locale = state.locale;
    Call computation{state, *locale,
                     std::span<const Text>(args.data(), static_cast<std::size_t>(call->arguments))};
    AppendResultLiteral(out, call->compute(computation));
  }
  return out;
}

}  // namespace wendro

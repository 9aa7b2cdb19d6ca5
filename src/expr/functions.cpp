// Pass 1: every built-in call becomes a literal of its result.
//
// The scan matches a function name with its "(" at every position, letter
// case ignored, inside literals too; the first letter picks the few
// candidates. Each argument is read, then evaluated as an expression of its
// own, before the next is read.
#include "expr/functions.h"

#include <array>
#include <initializer_list>

#include "core/number_text.h"
#include "expr/argument_reader.h"
#include "expr/expression.h"
#include "expr/function_helpers.h"
#include "expr/keyword_scan.h"
#include "expr/operators.h"
#include "expr/value_text.h"

namespace wendro {
namespace {

enum class Function {
  kBracket,
  kCompressName,
  kTrim,
  kTab,
  kCrlf,
  kSkipLastChar,
  kLcase,
  kUcase,
  kLen,
  kIsNumeric,
  kIsOp,
  kInstr,
  kRight,
  kLeft,
  kMid,
};

struct FunctionName {
  TextView keyword;  // lower case, with its "("
  Function function;
  int arguments;
};

// In the order of Function, so a Function indexes its own entry.
constexpr std::array<FunctionName, 15> kFunctions = {{
    {u"bracket(", Function::kBracket, 1},
    {u"compressname(", Function::kCompressName, 1},
    {u"trim(", Function::kTrim, 1},
    {u"tab(", Function::kTab, 1},
    {u"crlf(", Function::kCrlf, 1},
    {u"skiplastchar(", Function::kSkipLastChar, 1},
    {u"lcase(", Function::kLcase, 1},
    {u"ucase(", Function::kUcase, 1},
    {u"len(", Function::kLen, 1},
    {u"isnumeric(", Function::kIsNumeric, 1},
    {u"isop(", Function::kIsOp, 1},
    {u"instr(", Function::kInstr, 3},
    {u"right(", Function::kRight, 2},
    {u"left(", Function::kLeft, 2},
    {u"mid(", Function::kMid, 3},
}};

constexpr bool InFunctionOrder() {
  for (std::size_t i = 0; i < kFunctions.size(); ++i) {
    if (static_cast<std::size_t>(kFunctions[i].function) != i) return false;
  }
  return true;
}
static_assert(InFunctionOrder());

// The function whose name stands at the 1-based position, if any. The
// first letter picks the candidates; no name is a prefix of another, so at
// most one matches.
const FunctionName* FunctionAt(TextView text, int32_t pos) {
  auto candidates = [&](std::initializer_list<Function> functions) -> const FunctionName* {
    for (Function f : functions) {
      const FunctionName& name = kFunctions[static_cast<std::size_t>(f)];
      if (KeywordAt(text, pos, name.keyword)) return &name;
    }
    return nullptr;
  };
  switch (AsciiLower(text[static_cast<std::size_t>(pos - 1)])) {
    case u'b':
      return candidates({Function::kBracket});
    case u'c':
      return candidates({Function::kCompressName, Function::kCrlf});
    case u't':
      return candidates({Function::kTrim, Function::kTab});
    case u's':
      return candidates({Function::kSkipLastChar});
    case u'l':
      return candidates({Function::kLcase, Function::kLen, Function::kLeft});
    case u'u':
      return candidates({Function::kUcase});
    case u'i':
      return candidates({Function::kIsNumeric, Function::kIsOp, Function::kInstr});
    case u'r':
      return candidates({Function::kRight});
    case u'm':
      return candidates({Function::kMid});
    default:
      return nullptr;
  }
}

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

Text Instr(TextView start_text, TextView searched, TextView sought, const Locale& locale) {
  int32_t start = TextToInteger(start_text, locale, u"start of instr(");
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

Text Mid(TextView text, TextView start_text, TextView count_text, const Locale& locale) {
  int32_t start = TextToInteger(start_text, locale, u"start of mid(");
  if (start < 1) InvalidArgument(u"the start of mid( is below 1");
  int32_t count = Count(count_text, locale, u"mid(");
  if (start > Length(text)) return Text();
  return Text(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

Text Compute(InterpreterState& state, Function function, std::array<Text, 3>& a) {
  std::shared_ptr<const Locale> locale = state.locale;
  switch (function) {
    case Function::kBracket:
      return BracketName(a[0]);
    case Function::kCompressName:
      return CompressName(a[0]);
    case Function::kTrim:
      return Text(TrimSpaces(a[0]));
    case Function::kTab:
      return RepeatByCount(a[0], u"\t", *locale, u"tab(");
    case Function::kCrlf:
      return RepeatByCount(a[0], u"\r\n", *locale, u"crlf(");
    case Function::kSkipLastChar:
      return RemoveLastInCode(state, a[0]);
    case Function::kLcase:
      return locale->ToLower(a[0]);
    case Function::kUcase:
      return locale->ToUpper(a[0]);
    case Function::kLen:
      return FormatInteger(static_cast<int64_t>(a[0].size()));
    case Function::kIsNumeric:
      return Boolean(IsNumericText(a[0], *locale));
    case Function::kIsOp:
      return Boolean(IsOperatorChar(TextView(a[0])));
    case Function::kInstr:
      return Instr(a[0], a[1], a[2], *locale);
    case Function::kRight: {
      auto n = static_cast<std::size_t>(Count(a[1], *locale, u"right("));
      return n >= a[0].size() ? a[0] : a[0].substr(a[0].size() - n);
    }
    case Function::kLeft: {
      auto n = static_cast<std::size_t>(Count(a[1], *locale, u"left("));
      return a[0].substr(0, n);
    }
    case Function::kMid:
      return Mid(a[0], a[1], a[2], *locale);
  }
  return Text();
}

}  // namespace

Text ExpandFunctions(InterpreterState& state, TextView text) {
  Text out;
  out.reserve(text.size());
  const int32_t n = Length(text);
  int32_t i = 1;
  while (i <= n) {
    // Copy the stretch up to the next call in one piece.
    int32_t plain = i;
    const FunctionName* call = nullptr;
    while (plain <= n && !(call = FunctionAt(text, plain))) ++plain;
    out.append(text.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(plain - i)));
    i = plain;
    if (!call) break;
    i += Length(call->keyword);
    std::array<Text, 3> args;
    for (int k = 0; k < call->arguments; ++k) {
      TextView terminator = k + 1 == call->arguments ? u")" : u",";
      Argument argument = ReadArgument(state, i, terminator, text);
      // Without a terminator the scan goes on at the end of the text, never
      // back to this call.
      i = argument.resume ? *argument.resume : n + 1;
      args[static_cast<std::size_t>(k)] = ValueToText(
          EvaluateExpression(state, ValueToText(argument.text, *state.locale)), *state.locale);
    }
    AppendResultLiteral(out, Compute(state, call->function, args));
  }
  return out;
}

}  // namespace wendro

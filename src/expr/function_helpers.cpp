// Helpers of the built-in functions.
#include "expr/function_helpers.h"

#include <unicode/uchar.h>

#include <cmath>

#include "core/sql_quoting.h"
#include "expr/operators.h"

namespace wendro {
namespace {

// `b` must be at least as long as `a`, whose length alone bounds the loop; the caller passes a
// slice of equal length. Folding goes one UTF-16 unit at a time.
bool SameIgnoringCase(TextView a, TextView b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] &&
        u_foldCase(a[i], U_FOLD_CASE_DEFAULT) != u_foldCase(b[i], U_FOLD_CASE_DEFAULT)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Text BracketName(TextView name) {
  return QuoteSqlName(name);
}

Text CompressName(TextView text) {
  Text out(text);
  std::size_t space = out.find(u' ');
  if (space != Text::npos) out.erase(space, 1);
  return out;
}

namespace {

// The lowest start where `text` may still stand in Code: past what an
// earlier search for the same text found clean.
std::size_t LowestUnsearched(const InterpreterState& state, TextView text) {
  const InterpreterState::CodeMiss& miss = state.code_miss;
  if (state.reading != ScriptReading::kFast || miss.text != text) return 0;
  // Matches wholly inside the first `clean` units are ruled out, but one may straddle that end:
  // with 10 units clean and a text of 3, starts 0 to 7 are done and 8 is the lowest left.
  return miss.clean >= text.size() ? miss.clean - text.size() + 1 : 0;
}

}  // namespace

Text RemoveLastInCode(InterpreterState& state, TextView text) {
  Text& code = state.code;
  const std::size_t m = text.size();
  if (m > 0 && code.size() > m) {
    const std::size_t lowest = LowestUnsearched(state, text);
    // The test comes before the decrement, so `lowest` itself is still tried; a Code of 10 units
    // and m of 3 begin at start 7.
    for (std::size_t start = code.size() - m + 1; start-- > lowest;) {
      if (SameIgnoringCase(TextView(code).substr(start, m), text)) {
        code.erase(start, m);
        // The erase may join its two sides into a new match, so the remembered length no longer
        // holds.
        state.ForgetCodeMiss();
        return Text(u" ");
      }
    }
    state.code_miss = {Text(text), code.size()};
  }
  return Text(u" ");
}

int32_t TextToInteger(TextView text, const Locale& locale, TextView role) {
  std::optional<double> number = ParseNumericText(text, locale);
  if (!number) {
    throw AutomationError(ErrorNumber::TypeMismatch, u"Type mismatch: the " + Text(role) + u" '" +
                                                         Text(text) + u"' is not a number");
  }
  double rounded = std::nearbyint(*number);
  // Negated so that a NaN fails too; the check must precede the cast, which is undefined for a
  // double out of range.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) {
    throw AutomationError(ErrorNumber::Overflow, u"Overflow: the " + Text(role) + u" '" +
                                                     Text(text) + u"' is beyond 32 bits");
  }
  return static_cast<int32_t>(rounded);
}

Text RepeatByCount(TextView count, TextView unit, const Locale& locale, TextView function) {
  if (!IsNumericText(count, locale)) return Text(u" ");
  double rounded = std::nearbyint(LeadingNumber(count, locale));
  // A large negative count fails as well: -40000 overflows, while -5 gives an empty text and 2.5,
  // rounded to even, two units.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
    throw AutomationError(ErrorNumber::Overflow, u"Overflow: the count of " + Text(function) +
                                                     u" '" + Text(count) + u"' is beyond 32767");
  }
  Text out;
  for (int n = static_cast<int>(rounded); n > 0; --n) out.append(unit);
  return out;
}

}  // namespace wendro

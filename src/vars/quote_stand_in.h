// The stand-in for a double quote inside a value that the expression
// passes write back into the expression text (see expr/value_text.h).
//
// It is an expression-pipeline detail that must never be seen: wherever
// operand or expression text is shown to a person (the messages of the
// error routine, and through them the command's lines and JSON), each
// stand-in is turned back into the double quote it stands for. It lives at
// this layer because the error routine does.
#pragma once

#include <cstddef>

#include "wendro/text.h"

namespace wendro {

// A high surrogate that no low surrogate follows: no text read from UTF-8
// can hold one.
inline constexpr char16_t kQuoteInValue = u'\xDBFF';

// kQuoteInValue stands for a double quote only where it is not the first
// half of a character of the last plane.
inline bool IsQuoteStandIn(TextView text, std::size_t i) {
  return text[i] == kQuoteInValue &&
         !(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
}

// The text with every stand-in turned back into a double quote.
inline Text QuotesRestored(TextView text) {
  Text out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (IsQuoteStandIn(text, i)) out[i] = u'"';
  }
  return out;
}

}  // namespace wendro

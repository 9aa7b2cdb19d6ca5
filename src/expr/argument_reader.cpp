// The argument reader.
//
// The scan jumps from a "(" to the next ")" in the text. When a "(" has no
// ")" after it, no later "(" has one either: the fast way remembers that
// instead of searching the rest of the text again at every "(", so an
// argument holding many unclosed calls is read in one pass. The plain way
// searches at every "(".
#include "expr/argument_reader.h"

#include "expr/keyword_scan.h"

namespace wendro {

Argument ReadArgument(InterpreterState& state, int32_t start, TextView terminator, TextView text) {
  if (FindKeyword(start, text, terminator) == 0) {
    ReportErrorAndGoOn(state, u"Expected '" + Text(terminator));
  }
  const bool remember_missing_close = state.reading == ScriptReading::kFast;
  bool close_may_follow = true;
  const std::size_t first = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    if (text.substr(i, terminator.size()) == terminator) {
      return Argument{Value(Text(TrimSpaces(text.substr(first, i - first)))),
                      static_cast<int32_t>(i) + 2};
    }
    const char16_t c = text[i];
    if (c == u'"' || (c == u'(' && close_may_follow)) {
      std::size_t skip_to = text.find(c == u'"' ? u'"' : u')', i + 1);
      if (skip_to != TextView::npos) {
        i = skip_to;
      } else if (c == u'(' && remember_missing_close) {
        close_may_follow = false;
      }
    }
  }
  return Argument{};
}

}  // namespace wendro

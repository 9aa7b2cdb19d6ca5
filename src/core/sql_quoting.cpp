// The character test walks code points, so letters outside the basic plane
// count as letters and an unpaired surrogate forces the brackets.
#include "core/sql_quoting.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace wendro {
namespace {

bool IsPlainNameChar(UChar32 c) {
  if (c == u'_' || c == u'@' || c == u'#' || c == u'$' || c == u'.') return true;
  if (U_IS_SURROGATE(c)) return false;
  return u_isalpha(c) || u_isdigit(c);
}

bool IsPlainName(TextView name) {
  std::size_t i = 0;
  while (i < name.size()) {
    UChar32 c;
    U16_NEXT(name.data(), i, name.size(), c);
    if (!IsPlainNameChar(c)) return false;
  }
  return true;
}

// The text between `open` and `close`, every `close` inside doubled.
Text Enclose(TextView text, char16_t open, char16_t close) {
  Text out(1, open);
  out.reserve(text.size() + 2);
  for (char16_t c : text) {
    out.push_back(c);
    if (c == close) out.push_back(close);
  }
  out.push_back(close);
  return out;
}

}  // namespace

Text QuoteSqlName(TextView name) {
  if (IsPlainName(name)) return Text(name);
  return Enclose(name, u'[', u']');
}

Text QuoteSqlString(TextView text) {
  return Enclose(text, u'\'', u'\'');
}

}  // namespace wendro

// The character test walks code points, so letters outside the basic plane
// count as letters and an unpaired surrogate forces the brackets.
#include "core/sql_name.h"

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

}  // namespace

Text QuoteSqlName(TextView name) {
  if (IsPlainName(name)) return Text(name);
  Text out = u"[";
  for (char16_t c : name) {
    out.push_back(c);
    if (c == u']') out.push_back(u']');
  }
  out.push_back(u']');
  return out;
}

}  // namespace wendro

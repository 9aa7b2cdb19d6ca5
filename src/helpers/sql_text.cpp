// CMPG members that write texts and names into SQL: SQLQuote and
// BracketField.
#include "core/sql_name.h"
#include "wendro/cmpg.h"

namespace wendro {

Text CMPG::SQLQuote(const Text& strValue) {
  Text out = u"'";
  for (char16_t c : strValue) {
    out.push_back(c);
    if (c == u'\'') out.push_back(u'\'');
  }
  out.push_back(u'\'');
  return out;
}

// Brackets any name that holds a character outside the plain identifier set
// and doubles its "]", so a column name cannot end its brackets early.
Text CMPG::BracketField(const Text& strValue) {
  return QuoteSqlName(strValue);
}

}  // namespace wendro

// CMPG members that write texts and names into SQL: SQLQuote and
// BracketField.
#include "core/sql_quoting.h"
#include "wendro/cmpg.h"

namespace wendro {

Text CMPG::SQLQuote(const Text& strValue) {
  return QuoteSqlString(strValue);
}

// Brackets any name that holds a character outside the plain identifier set
// and doubles its "]", so a column name cannot end its brackets early.
Text CMPG::BracketField(const Text& strValue) {
  return QuoteSqlName(strValue);
}

}  // namespace wendro

// QuoteSqlName: plain names stay as they are; any other is bracketed with
// its "]" doubled, so it cannot leave its brackets.
#include <gtest/gtest.h>

#include "core/sql_quoting.h"

namespace wendro {
namespace {

struct NameCase {
  Text name;
  Text quoted;
};

TEST(QuoteSqlName, LeavesPlainNamesAndBracketsTheRest) {
  const NameCase cases[] = {
      {u"Orders", u"Orders"},
      {u"dbo.Orders", u"dbo.Orders"},
      {u"_id@#$9", u"_id@#$9"},
      {u"Año", u"Año"},
      {u"Заказ", u"Заказ"},
      {u"\U0001D400x", u"\U0001D400x"},  // a letter outside the basic plane
      {u"", u""},
      {u"Order Details", u"[Order Details]"},
      {u"a\tb", u"[a\tb]"},
      {u"a-b", u"[a-b]"},
      {u"a] b", u"[a]] b]"},
      {u"x]; DROP TABLE t; --", u"[x]]; DROP TABLE t; --]"},
      {u"[Order Details]", u"[[Order Details]]]"},
      {u"a'b", u"[a'b]"},
      {Text(u"a") + char16_t(0xD800), Text(u"[a") + char16_t(0xD800) + u"]"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(QuoteSqlName(c.name), c.quoted);
  }
}

}  // namespace
}  // namespace wendro

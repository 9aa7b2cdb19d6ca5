// What the ODBC source may name of a connection string and what it hides:
// every reading of a braced password, pieces of an unbraced one, and
// nothing named after a value whose readings part.
#include "sources/odbc_connection_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendro::sources {
namespace {

using ::testing::IsSupersetOf;
using V = std::vector<std::string>;

V Attributes(const OdbcConnectionText& read) {
  V shown;
  for (const OdbcAttribute& a : read.attributes) shown.push_back(a.key + "=" + a.value);
  return shown;
}

TEST(OdbcConnectionText, NamesWhatIsSureAndHidesEveryReadingOfAPassword) {
  const struct {
    const char* text;
    V attributes;
    V secrets;  // among the secrets, with others
  } cases[] = {
      {"Driver={PostgreSQL Unicode};Servername=db01;PWD=plain;Database=shop;",
       {"Driver=PostgreSQL Unicode", "Servername=db01", "PWD=plain", "Database=shop"},
       {"plain"}},
      {"DSN=shop;pwd={a;b=c d};UID=ann", {"DSN=shop", "pwd=a;b=c d", "UID=ann"}, {"a;b=c d"}},
      {" PassWord = spaced out ;DSN=x",
       {"PassWord= spaced out ", "DSN=x"},
       {" spaced out ", "spaced out"}},
      {"SSLPassword=k3y;DSN=x", {"SSLPassword=k3y", "DSN=x"}, {"k3y"}},
      // The rest of an unbraced password with a ";".
      {"DSN=shop;PWD=ab;cd ef;Database=x", {"DSN=shop", "PWD=ab", "Database=x"}, {"ab", "cd ef"}},
      // "}}" as one "}", or the first "}" ending the value: the readings
      // part, so nothing after it is named.
      {"DSN=shop;Password={a}}b};Database=x", {"DSN=shop"}, {"a}b", "a}}b", "a"}},
      {"DSN=shop;PWD={ab}cd;server=x};", {"DSN=shop"}, {"ab", "ab}cd;server=x"}},
      {"Driver={a}}b};PWD=hush", {}, {"hush"}},
      {"DSN=shop;PWD={unclosed;Server=x", {"DSN=shop"}, {"unclosed;Server=x"}},
      // A brace in an unbraced value: it wanted braces, and may go on.
      {"DSN=shop;PWD=Wolf}q {Curly}} ;hOsT=Semiq;", {"DSN=shop"}, {"Wolf}q {Curly}}"}},
  };
  for (const auto& c : cases) {
    OdbcConnectionText read = ReadOdbcConnectionText(c.text);
    EXPECT_EQ(Attributes(read), c.attributes) << c.text;
    EXPECT_THAT(read.secrets, IsSupersetOf(c.secrets)) << c.text;
  }
}

TEST(OdbcConnectionText, HidesNothingWithoutAPassword) {
  for (const char* text : {"DSN=shop;UID=ann", "DSN=shop;junk;Database=x", "", ";;"}) {
    EXPECT_EQ(ReadOdbcConnectionText(text).secrets, V{}) << text;
  }
}

}  // namespace
}  // namespace wendro::sources

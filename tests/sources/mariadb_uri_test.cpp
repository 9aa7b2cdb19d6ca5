#include "sources/mariadb_uri.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sources/schema_model.h"

namespace wendro::sources {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The parts, one text, so that a case is one line: user, password, host,
// port, database, socket, option file, option group; "-" for a part left out.
std::string Parts(const MariaDBAddress& a) {
  return a.scheme + " " + a.user.value_or("-") + " " + a.password.value_or("-") + " " +
         (a.host.empty() ? "-" : a.host) + " " + std::to_string(a.port) + " " +
         (a.database.empty() ? "-" : a.database) + " " + (a.socket.empty() ? "-" : a.socket) + " " +
         (a.option_file.empty() ? "-" : a.option_file) + " " +
         (a.option_group.empty() ? "-" : a.option_group);
}

TEST(MariaDBUriTest, TakesTheUriApartAndDecodesItsParts) {
  struct Case {
    const char* uri;
    const char* parts;
  };
  const Case cases[] = {
      {"mysql://ann:s3cret@db01:3307/shop", "mysql ann s3cret db01 3307 shop - - -"},
      {"mariadb://db01/shop", "mariadb - - db01 0 shop - - -"},
      {"mysql://ann@/shop?socket=/run/my%20sql.sock", "mysql ann - - 0 shop /run/my sql.sock - -"},
      {"mysql://ann:p@ss@db01/shop", "mysql ann p@ss db01 0 shop - - -"},
      {"mysql://ann:%40%3A%2F%3F%23%26%3D%25%5C%20%27%22@db01/sh%2Fop",
       "mysql ann @:/?#&=%\\ '\" db01 0 sh/op - - -"},
      {"mysql://ann:@db01", "mysql ann  db01 0 - - - -"},
      {"mysql://[::1]:3306/shop", "mysql - - ::1 3306 shop - - -"},
      {"mysql://:3306", "mysql - - - 3306 - - - -"},
      {"mysql:///?option-file=my.cnf&option-group=shop", "mysql - - - 0 - - my.cnf shop"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(ParseMariaDBUri(c.uri)), c.parts) << c.uri;
}

TEST(MariaDBUriTest, RefusesAMalformedUriWithoutQuotingAnyPartOfIt) {
  struct Case {
    const char* uri;
    const char* reason;
  };
  const Case cases[] = {
      {"mysql://ann:Hush/1@db01/shop", "the port is not a number"},
      {"mysql://ann:Hush?1@db01/shop", "the port is not a number"},
      {"mysql://ann:Hush#1@db01/shop", "holds a '#'"},
      {"mysql://ann:Hush%1@db01/shop", "the password has a '%'"},
      {"mysql://ann:Hush1@db01:99999/shop", "the port is not a number from 1 to 65535"},
      {"mysql://db01/Hush1@x", "the database name holds a '/' or '@'"},
      {"mysql://db01/shop?Hush1=x", "may only set socket, option-file and option-group"},
      {"mysql://[Hush1/shop", "'[' without its ']'"},
  };
  for (const Case& c : cases) {
    try {
      ParseMariaDBUri(c.uri);
      ADD_FAILURE() << c.uri << " was accepted";
    } catch (const SourceError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.uri;
      EXPECT_THAT(error.what(), Not(HasSubstr("Hush"))) << c.uri;
    }
  }
}

}  // namespace
}  // namespace wendro::sources

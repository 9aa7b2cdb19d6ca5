#include "sources/source_messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendro::sources {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

struct SecretCase {
  const char* connection;
  const char* password;
};

void PrintTo(const SecretCase& c, std::ostream* os) {
  *os << c.connection;
}

class PasswordsInTest : public ::testing::TestWithParam<SecretCase> {};

TEST_P(PasswordsInTest, FindsThePasswordWhereverTheTextPutsIt) {
  EXPECT_THAT(PasswordsIn(GetParam().connection), Contains(std::string(GetParam().password)));
}

INSTANTIATE_TEST_SUITE_P(
    ConnectionTexts, PasswordsInTest,
    ::testing::Values(
        SecretCase{"postgresql://ann:s3cret@db01:5432/shop", "s3cret"},
        SecretCase{"postgresql://ann:p%40ss@db01/shop", "p@ss"},
        SecretCase{"postgresql://ann:p%zzss@db01/shop", "p%zzss"},
        SecretCase{"postgres://db01/shop?user=ann&password=hush&sslmode=disable", "hush"},
        SecretCase{"host=db01 password=plain dbname=shop", "plain"},
        SecretCase{"host=db01 password = 'it''s a secret' dbname=shop", "it's a secret"},
        SecretCase{"Driver={PostgreSQL};Server=db01;UID=ann;PWD=odbcpw;", "odbcpw"},
        SecretCase{"DSN=shop;Password={a;b}};c};", "a;b};c"}));

TEST(PasswordsInTest, FindsNoneWhereThereIsNone) {
  EXPECT_THAT(PasswordsIn("postgresql://ann@db01/shop"), IsEmpty());
  EXPECT_THAT(PasswordsIn("DSN=shop;UID=ann"), IsEmpty());
}

TEST(HideSecretsTest, ReplacesEveryOccurrenceOfEverySecret) {
  EXPECT_EQ(HideSecrets("bad token \"pw\" in pw@x, empty ignored", {"pw", ""}),
            "bad token \"***\" in ***@x, empty ignored");
  // A shorter secret inside a longer one does not leave the longer one's rest.
  EXPECT_EQ(HideSecrets("pw=a}b;", {"a", "a}b"}), "pw=***;");
}

TEST(OneLineTest, JoinsTheLinesOfAClientLibrarysMessage) {
  EXPECT_EQ(OneLine("connection failed: No such file\n\tIs the server running?\n"),
            "connection failed: No such file Is the server running?");
  EXPECT_EQ(OneLine(" \r\n "), "");
}

}  // namespace
}  // namespace wendro::sources

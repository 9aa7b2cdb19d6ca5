// Who the preview server lets in: the token, the Host and the Origin, each
// refused on its own, as a page elsewhere or a rebound name would send them.
#include <gtest/gtest.h>

#include "serve/access_check.h"

namespace wendro::serve {
namespace {

constexpr int kPort = 8123;
const std::string kToken = "0123456789abcdef0123456789abcdef";

struct AccessCase {
  RequestAccess request;
  const char* refusal;  // a part of the refusal, or empty when let in
};

class Access : public ::testing::TestWithParam<AccessCase> {};

TEST_P(Access, IsDecidedByTokenHostAndOrigin) {
  const AccessCase& c = GetParam();
  std::string refusal = RefusalOf(c.request, kToken, kPort);
  if (std::string(c.refusal).empty()) {
    EXPECT_EQ(refusal, "");
  } else {
    EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Access,
    ::testing::Values(
        AccessCase{{"127.0.0.1:8123", "", kToken}, ""},
        AccessCase{{"localhost:8123", "http://localhost:8123", kToken}, ""},
        AccessCase{{"127.0.0.1:8123", "http://127.0.0.1:8123", kToken}, ""},
        AccessCase{{"127.0.0.1:8123", "", ""}, "token"},
        AccessCase{{"127.0.0.1:8123", "", kToken.substr(1)}, "token"},
        AccessCase{{"127.0.0.1:8123", "", "1" + kToken.substr(1)}, "token"},
        // A rebound name reaches the loopback address with its own Host.
        AccessCase{{"attacker.example:8123", "", kToken}, "Host"},
        AccessCase{{"127.0.0.1:8124", "", kToken}, "Host"},
        AccessCase{{"127.0.0.1", "", kToken}, "Host"},
        AccessCase{{"127.0.0.1:8123", "http://attacker.example", kToken}, "other pages"},
        AccessCase{{"127.0.0.1:8123", "https://127.0.0.1:8123", kToken}, "other pages"},
        AccessCase{{"127.0.0.1:8123", "null", kToken}, "other pages"}));

TEST(Token, IsFreshHexadecimalEachTime) {
  std::string first = NewToken(), second = NewToken();
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace wendro::serve

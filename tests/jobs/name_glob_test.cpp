// Shell-style patterns over object names.
#include <gtest/gtest.h>

#include "jobs/name_glob.h"

namespace wendro::jobs {
namespace {

TEST(NameGlob, MatchesAsAShellWould) {
  const struct {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {
      {"users", "users", true},
      {"users", "Users", false},
      {"user*", "users", true},
      {"*s", "users", true},
      {"*", "", true},
      {"", "", true},
      {"", "a", false},
      {"u*r*s", "users", true},
      {"u*x*s", "users", false},
      {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
      {"user?", "users", true},
      {"user?", "user", false},
      {"sales.*", "sales.regions", true},
      {"sales.*", "salesXregions", false},
      {"[a-m]*", "customers", true},
      {"[a-m]*", "orders", false},
      {"[!a-m]*", "orders", true},
      {"[^a-m]*", "customers", false},
      {"[]x]", "]", true},
      {"[abc", "[abc", true},
      {"\\*", "*", true},
      {"\\*", "a", false},
      {"\\?", "?", true},
      {"?", "ü", true},
      {"??", "ü", false},
      {"Stra?e", "Straße", true},
      {"[ä-ö]x", "öx", true},
      {"*_log", "audit_log", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GlobMatches(c.pattern, c.text), c.matches) << c.pattern << " on " << c.text;
  }
}

}  // namespace
}  // namespace wendro::jobs

// Control characters made visible, and texts without them left alone.
#include <gtest/gtest.h>

#include "core/control_escapes.h"

namespace wendro {
namespace {

TEST(ControlEscapes, EveryControlIsVisibleAndTheRestUnchanged) {
  using namespace std::string_literals;
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain Müller \\n stays", "plain Müller \\n stays"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"a\0b"s, "a\\0b"},
      {"\x1b[31mred\x1b]0;title\x07", "\\x1b[31mred\\x1b]0;title\\x07"},
      {"del\x7f", "del\\x7f"},
      {"next\u0085line \u009b", "next\\u0085line \\u009b"},
      {"\u00a0nbsp and \u2028 stay", "\u00a0nbsp and \u2028 stay"},
      {"bad\xff\xc2 end\xe2\x82", "bad\\xff\\xc2 end\\xe2\\x82"},
  };
  for (const auto& c : cases) {
    std::string once = EscapeControlCharacters(c.in);
    EXPECT_EQ(once, c.out);
    // Escaping twice must change nothing. That holds because a backslash already in the text is
    // not doubled, so an escape and the same characters typed by hand look alike.
    EXPECT_EQ(EscapeControlCharacters(once), once);
  }
}

}  // namespace
}  // namespace wendro

// --max-output sizes and the UTF-8 count of Code.
#include <gtest/gtest.h>

#include "cli/output_limit.h"

namespace wendro::cli {
namespace {

TEST(OutputLimit, SizesWithBinaryUnits) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"0", 0},
      {"1000", 1000},
      {"64k", 64 << 10},
      {"64KiB", 64 << 10},
      {"256M", 256 << 20},
      {"256MiB", 256 << 20},
      {"1G", 1ull << 30},
      {"2gb", 2ull << 30},
      {"10B", 10},
      {"", std::nullopt},
      {"M", std::nullopt},
      {"-1", std::nullopt},
      {"1.5G", std::nullopt},
      {"12x", std::nullopt},
      {"1 M", std::nullopt},
      {"20000000000G", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSize(c.text), c.bytes) << c.text;
  EXPECT_EQ(SizeText(256ull << 20), "256 MiB");
  EXPECT_EQ(SizeText(3ull << 30), "3 GiB");
  EXPECT_EQ(SizeText(1536), "1536 bytes");
}

TEST(OutputLimit, CountsCodeAsUtf8AsItGrows) {
  OutputMeter meter(5);
  EXPECT_FALSE(meter.Passed(u"ab"));
  EXPECT_FALSE(meter.Passed(u"ab\u00e9"));   // 4 bytes
  EXPECT_FALSE(meter.Passed(u"ab\u00e9x"));  // 5: at the limit, not past it
  EXPECT_TRUE(meter.Passed(u"ab\u00e9xy"));
  EXPECT_FALSE(meter.Passed(u""));                 // emptied by a cancel: counted again
  EXPECT_TRUE(meter.Passed(u"\u20ac\U0001F600"));  // 3 + 4 bytes
  EXPECT_FALSE(OutputMeter(0).Passed(std::u16string(100000, u'x')));
}

}  // namespace
}  // namespace wendro::cli

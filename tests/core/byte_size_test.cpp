// Sizes with binary units, read and shown.
#include "core/byte_size.h"

#include <gtest/gtest.h>

namespace wendro {
namespace {

// Units are powers of 1024 in either case, so "64k" and "64KiB" are both 65536. A sign, a fraction
// or an inner blank is refused. "20000000000G" is about 2.1e19 bytes, more than 64 bits can hold,
// and gives no value instead of wrapping.
TEST(ByteSize, SizesWithBinaryUnits) {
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
  // 1536 is one and a half KiB, so it stays in bytes and the text is exact.
  EXPECT_EQ(SizeText(1536), "1536 bytes");
}

}  // namespace
}  // namespace wendro

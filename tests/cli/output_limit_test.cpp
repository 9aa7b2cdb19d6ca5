// The UTF-8 count of Code for --max-output.
#include <gtest/gtest.h>

#include "cli/output_limit.h"

namespace wendro::cli {
namespace {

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

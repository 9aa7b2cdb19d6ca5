// The line and JSON forms of a shown message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/message_format.h"

namespace wendro::cli {
namespace {

TEST(MessageFormat, LineAndJsonForms) {
  ShownMessage m;
  m.position = 17;
  m.where = {3, 5};
  m.caption = u"Wendro";
  m.style = kIconCritical;
  m.text = u"Variable not found, 'a\nb \"q\" \u00fc'";
  EXPECT_EQ(MessagePlace("t/x.wdt", m), "t/x.wdt:3:5");
  EXPECT_EQ(OneLineText(m.text), "Variable not found, 'a\\nb \"q\" \u00fc'");
  EXPECT_EQ(MessageJson("t/x.wdt", m),
            "{\"file\":\"t/x.wdt\",\"line\":3,\"column\":5,\"position\":17,\"caption\":\"Wendro\","
            "\"icon\":\"critical\",\"text\":\"Variable not found, 'a\\nb \\\"q\\\" \u00fc'\"}");
  EXPECT_EQ(nlohmann::json::parse(MessageJson("f", m))["text"].get<std::string>(), ToUtf8(m.text));
}

TEST(MessageFormat, IconNames) {
  EXPECT_EQ(IconName(kIconCritical), "critical");
  EXPECT_EQ(IconName(kIconQuestion | 1), "question");
  EXPECT_EQ(IconName(kIconExclamation), "exclamation");
  EXPECT_EQ(IconName(kIconInformation), "information");
  EXPECT_EQ(IconName(kOkOnly), "none");
}

}  // namespace
}  // namespace wendro::cli

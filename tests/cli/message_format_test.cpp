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

// Hostile text and file names: the line is one line that cannot drive a
// terminal, and the JSON is valid and gives the text back.
TEST(MessageFormat, ControlCharactersAndBrokenFileNames) {
  using namespace std::string_literals;
  const struct {
    std::string file;
    Text text;
    std::string line;       // MessagePlace + ": " + OneLineText
    std::string json_file;  // the "file" of the JSON form
  } cases[] = {
      {"t.wdt", u"nosuch\x1b[2J\x1b]0;pwned\ax", "t.wdt:3:5: nosuch\\x1b[2J\\x1b]0;pwned\\x07x",
       "t.wdt"},
      {"t.wdt", u"a\0b\u0085c\u009b"s, "t.wdt:3:5: a\\0b\\u0085c\\u009b", "t.wdt"},
      {"bad\xffname\x1b.wdt", u"x", "bad\\xffname\\x1b.wdt:3:5: x", "bad\uFFFDname\x1b.wdt"},
  };
  for (const auto& c : cases) {
    ShownMessage m;
    m.where = {3, 5};
    m.text = c.text;
    EXPECT_EQ(MessagePlace(c.file, m) + ": " + OneLineText(m.text), c.line);
    std::string json = MessageJson(c.file, m);
    for (char byte : json) EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << json;
    EXPECT_EQ(json.find("\xC2\x85"), std::string::npos) << json;
    auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["text"].get<std::string>(), ToUtf8(c.text));
    EXPECT_EQ(parsed["file"].get<std::string>(), c.json_file);
  }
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

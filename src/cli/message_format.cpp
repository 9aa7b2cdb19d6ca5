// A shown message as a stderr line and as a JSON line.
#include "cli/message_format.h"

#include <nlohmann/json.hpp>

namespace wendro::cli {

std::string MessagePlace(const std::string& file, const ShownMessage& message) {
  return file + ":" + std::to_string(message.where.line) + ":" +
         std::to_string(message.where.column);
}

std::string OneLineText(const Text& text) {
  std::string utf8 = ToUtf8(text);
  std::string line;
  line.reserve(utf8.size());
  for (char c : utf8) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  return line;
}

std::string IconName(int32_t style) {
  switch (style & 0x70) {
    case kIconCritical:
      return "critical";
    case kIconQuestion:
      return "question";
    case kIconExclamation:
      return "exclamation";
    case kIconInformation:
      return "information";
    default:
      return "none";
  }
}

std::string MessageJson(const std::string& file, const ShownMessage& message) {
  nlohmann::ordered_json object = {{"file", file},
                                   {"line", message.where.line},
                                   {"column", message.where.column},
                                   {"position", message.position},
                                   {"caption", ToUtf8(message.caption)},
                                   {"icon", IconName(message.style)},
                                   {"text", ToUtf8(message.text)}};
  return object.dump();
}

std::string LintWarningJson(const std::string& file, LineColumn where, int32_t position,
                            const Text& text) {
  nlohmann::ordered_json object = {{"file", file},           {"line", where.line},
                                   {"column", where.column}, {"position", position},
                                   {"severity", "warning"},  {"text", ToUtf8(text)}};
  return object.dump();
}

}  // namespace wendro::cli

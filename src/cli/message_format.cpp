// A shown message as a stderr line and as a JSON line.
//
// Message texts and template paths are not ours: a schema or a template can
// put terminal escapes, line breaks or NULs into them, and a path need not
// be UTF-8. The line form escapes every control character, so a message is
// one line that cannot drive the terminal; the JSON form encodes them, and
// writes bytes that are not UTF-8 as replacement characters, so the JSON is
// always valid.
#include "cli/message_format.h"

#include <nlohmann/json.hpp>

#include "core/control_escapes.h"

namespace wendro::cli {
namespace {

// JSON text with DEL and the C1 controls, which the JSON library writes
// raw, encoded as \u escapes. Outside strings JSON text is ASCII, so these
// bytes can only stand inside a string.
std::string WithControlsEncoded(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '\x7F') {
      out += "\\u007f";
    } else if (IsC1ControlAt(json, i)) {
      static constexpr char kDigits[] = "0123456789abcdef";
      auto c = static_cast<unsigned char>(json[++i]);
      out += std::string("\\u00") + kDigits[c >> 4] + kDigits[c & 0xF];
    } else {
      out += json[i];
    }
  }
  return out;
}

}  // namespace

std::string MessagePlace(const std::string& file, const ShownMessage& message) {
  return EscapeControlCharacters(file) + ":" + std::to_string(message.where.line) + ":" +
         std::to_string(message.where.column);
}

std::string OneLineText(const Text& text) {
  return EscapeControlCharacters(ToUtf8(text));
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
  return WithControlsEncoded(
      object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::string LintWarningJson(const std::string& file, LineColumn where, int32_t position,
                            const Text& text) {
  nlohmann::ordered_json object = {{"file", file},           {"line", where.line},
                                   {"column", where.column}, {"position", position},
                                   {"severity", "warning"},  {"text", ToUtf8(text)}};
  return object.dump();
}

}  // namespace wendro::cli

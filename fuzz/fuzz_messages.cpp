// Message formatting: a message line is one line free of control
// characters, and its JSON form is valid JSON that gives the text back.
// The file name is raw bytes (a path need not be UTF-8); the text is
// UTF-16 code units, unpaired surrogates and the quote stand-in included.
//
// Input: FILE-NAME 0xFF TEXT-AS-UTF-16
#include <nlohmann/json.hpp>

#include "cli/message_format.h"
#include "fuzz_input.h"

namespace {

using namespace wendro;

Text CodeUnits(std::string_view bytes) {
  Text text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) |
                                  static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  return text;
}

bool HasControl(std::string_view line) {
  for (char c : line) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return line.find("\xC2\x85") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  auto [file, text_bytes] = input.TwoTexts();
  cli::ShownMessage message;
  message.where = {3, 7};
  message.caption = u"Wendro";
  message.text = CodeUnits(text_bytes);
  if (HasControl(cli::OneLineText(message.text))) {
    fuzz::Finding("a message line holds a control character");
  }
  if (HasControl(cli::MessagePlace(std::string(file), message))) {
    fuzz::Finding("a message place holds a control character");
  }
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(cli::MessageJson(std::string(file), message));
  } catch (const nlohmann::json::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    fuzz::Finding("a JSON message is not valid JSON");
  }
  if (object["text"].get<std::string>() != ToUtf8(message.text)) {
    fuzz::Finding("a JSON message does not give its text back");
  }
  return 0;
}

// Console: lines and the progress line on standard error, under one lock.
//
// What is written comes in part from schemas, templates and the command
// line; control characters in it are escaped here, once for every line, so
// that no text can move the cursor or forge a line. Only the console's own
// colour and line-clearing sequences reach the terminal raw.
#include "cli/console.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "core/control_escapes.h"

namespace wendro::cli {
namespace {

constexpr const char* kBoldRed = "\x1b[1;31m";
constexpr const char* kBoldYellow = "\x1b[1;33m";
constexpr const char* kBold = "\x1b[1m";
constexpr const char* kReset = "\x1b[0m";
constexpr const char* kClearLine = "\r\x1b[K";

}  // namespace

Console Console::ForStandardError(bool quiet) {
  bool terminal = isatty(STDERR_FILENO) == 1;
  const char* no_colour = std::getenv("NO_COLOR");
  bool colour = terminal && (no_colour == nullptr || *no_colour == '\0');
  return Console(terminal && !quiet, colour);
}

void Console::Error(const std::string& given) {
  std::string text = EscapeControlCharacters(given);
  Write(colour_ ? std::string("wendro: ") + kBoldRed + "error:" + kReset + " " + text
                : "wendro: error: " + text);
}

void Console::Warning(const std::string& given) {
  std::string text = EscapeControlCharacters(given);
  Write(colour_ ? std::string("wendro: ") + kBoldYellow + "warning:" + kReset + " " + text
                : "wendro: warning: " + text);
}

void Console::Message(const std::string& given_where, const std::string& given_text) {
  std::string where = EscapeControlCharacters(given_where);
  std::string text = EscapeControlCharacters(given_text);
  Write(colour_ ? kBold + where + ":" + kReset + " " + text : where + ": " + text);
}

void Console::Line(const std::string& text) {
  Write(EscapeControlCharacters(text));
}

void Console::Progress(const std::string& text) {
  if (!progress_enabled_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  progress_ = EscapeControlCharacters(text);
  std::cerr << kClearLine << progress_ << std::flush;
}

void Console::EndProgress() {
  std::lock_guard<std::mutex> lock(mutex_);
  ClearProgressLocked();
  std::cerr << std::flush;
}

void Console::ClearProgressLocked() {
  if (progress_.empty()) return;
  std::cerr << kClearLine;
  progress_.clear();
}

void Console::Write(const std::string& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool had_progress = !progress_.empty();
  if (had_progress) std::cerr << kClearLine;
  std::cerr << line << '\n';
  if (had_progress) std::cerr << progress_;
  std::cerr << std::flush;
}

}  // namespace wendro::cli

// Console: everything the command writes to standard error.
//
// One writer for the whole command, shared by the worker threads, so that
// lines never interleave and the progress line ("[12/40] Orders") is cleared
// before any other line and drawn again after it. Colour is used only when
// standard error is a terminal and NO_COLOR is not set; the progress line
// only on a terminal and without --quiet.
#pragma once

#include <mutex>
#include <string>

namespace wendro::cli {

class Console {
 public:
  // Looks at standard error and the environment.
  static Console ForStandardError(bool quiet);
  Console(bool progress, bool colour) : progress_enabled_(progress), colour_(colour) {}

  // "wendro: error: TEXT"
  void Error(const std::string& text);
  // "wendro: warning: TEXT"
  void Warning(const std::string& text);
  // "WHERE: TEXT", WHERE being FILE:LINE:COLUMN.
  void Message(const std::string& where, const std::string& text);
  // A line as it is.
  void Line(const std::string& text);
  // Replaces the progress line; nothing when progress is off.
  void Progress(const std::string& text);
  // Clears the progress line for good.
  void EndProgress();

 private:
  void Write(const std::string& line);
  void ClearProgressLocked();

  bool progress_enabled_;
  bool colour_;
  std::mutex mutex_;
  std::string progress_;  // the progress line on the screen, if any
};

}  // namespace wendro::cli

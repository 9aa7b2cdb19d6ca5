// PostCommand: the program that each generated text is piped through
// (--post), such as `gofmt` or `clang-format --assume-filename={path}`.
//
// The command is cut into words once (command_words.h) and its program is
// looked up on PATH then, so a misspelt formatter fails before anything
// runs. Each use starts the program directly, without a shell, with the
// text on its standard input; `{path}` in any word stands for the output
// path of that text. What it prints on standard output replaces the text;
// a program that cannot start, ends with a status other than 0 or is
// ended by a signal is a failure that carries what it wrote on standard
// error. Uses from several threads at once are safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendro::jobs {

struct PostResult {
  bool ok = false;
  std::string text;     // standard output, when ok
  std::string failure;  // what went wrong, the program's standard error included
};

class PostCommand {
 public:
  // Throws JobError for a command without words, with an unclosed quote or
  // whose program is not found.
  explicit PostCommand(const std::string& command);

  const std::string& Text() const { return text_; }

  PostResult Run(std::string_view input, const std::string& path) const;

 private:
  std::string text_;
  std::vector<std::string> words_;
  std::string program_;  // the program's path
};

}  // namespace wendro::jobs

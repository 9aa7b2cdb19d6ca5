// One pass over the text with the quoting state; a word exists once any
// character (or a pair of quotes) is seen, so '' is an empty word.
#include "jobs/command_words.h"

#include "jobs/job_error.h"

namespace wendro::jobs {
namespace {

// Turns a command text into words in one loop that is either outside quotes, in single quotes or
// in double quotes. Characters gather in a pending word, which a blank outside quotes or the end
// of the text completes. An open quote at the end, or no word at all, becomes a JobError.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool EscapableInDoubleQuotes(char c) {
  return c == '"' || c == '\\' || c == '$' || c == '`';
}

}  // namespace

std::vector<std::string> SplitCommandWords(const std::string& text, const std::string& what) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote == '\'') {
      if (c == '\'')
        quote = 0;
      else
        word += c;
    } else if (quote == '"') {
      if (c == '"') {
        quote = 0;
      } else if (c == '\\' && i + 1 < text.size() && EscapableInDoubleQuotes(text[i + 1])) {
        word += text[++i];
      } else {
        // A backslash before any other character is kept: "a\$b\c" in double quotes gives a$b\c.
        word += c;
      }
    } else if (IsBlank(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      // A closing quote does not end the word, so a'b c'd is the single word ab cd.
      in_word = true;
      if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '\\' && i + 1 < text.size()) {
        word += text[++i];
      } else {
        word += c;
      }
    }
  }
  if (quote) {
    throw JobError(what + " " + text + ": a " + std::string(1, quote) +
                   " quote is not closed; close it, or put a backslash before it");
  }
  if (in_word) words.push_back(std::move(word));
  if (words.empty())
    throw JobError(what + ": the command is empty; give a program and its arguments");
  return words;
}

}  // namespace wendro::jobs

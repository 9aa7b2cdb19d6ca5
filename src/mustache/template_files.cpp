// Reading the partials breadth first, and the parser's messages turned
// into messages with a place and a hint.
#include "mustache/template_files.h"

#include <charconv>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "mustache/partial_path.h"
#include "mustache/partial_tags.h"

namespace wendro::mustache {
namespace {

// Loads a template and its partials through a queue, so that later look-ups need no disk access.
// Read parses each text before scanning it for further names, and CheckParses turns a parser
// failure into a TemplateError by way of Explain and PositionAt. The first problem found is
// thrown, so a caller gets a complete set or none.
struct ParserMessage {
  std::size_t offset = 0;
  std::string text;
};

// The parser writes "Unclosed section \"x\" at 12": a description and a
// byte offset. Each known description becomes one that says what to do.
ParserMessage Explain(const std::string& message) {
  ParserMessage explained{0, message};
  // The last " at " is the one before the offset; a section name may hold another, as in "look at
  // me".
  const auto at = message.rfind(" at ");
  if (at == std::string::npos) return explained;
  const char* first = message.data() + at + 4;
  const char* last = message.data() + message.size();
  auto [end, error] = std::from_chars(first, last, explained.offset);
  if (error != std::errc() || end != last) return explained;
  std::string what = message.substr(0, at);
  auto quoted = [&](const char* prefix) -> std::optional<std::string> {
    // PREFIX "NAME"
    const std::string_view p = prefix;
    // The 3 stands for the blank and two quotes. For Unclosed section "x" the prefix is 16 bytes
    // of 20, so substr(18, 1) gives x.
    if (!what.starts_with(p) || what.size() < p.size() + 3) return std::nullopt;
    return what.substr(p.size() + 2, what.size() - p.size() - 3);
  };
  if (auto closed = quoted("Unclosed section")) {
    explained.text =
        "the section \"" + *closed + "\" is never closed; end it with {{/" + *closed + "}}";
  } else if (auto opened = quoted("Unopened section")) {
    explained.text = "{{/" + *opened + "}} closes a section that is not open; open it with {{#" +
                     *opened + "}} or remove the tag";
  } else if (what == "Unclosed tag") {
    explained.text = "this tag is never closed; end it with }} (or the delimiters set last)";
  } else if (what == "Invalid set delimiter tag") {
    explained.text =
        "this set-delimiter tag is not valid; write it as {{=<% %>=}}: two delimiters without "
        "blanks or = in them, between = and =";
  } else {
    explained.text = what;
  }
  return explained;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that did not open has failed without reaching its end, so it throws. An empty file sets
  // the fail bit on bytes, not on in, and gives an empty string.
  if (!in && !in.eof()) throw PartialError(path.string() + ": cannot read it");
  return bytes.str();
}

}  // namespace

// The base class is initialized first, so the message is built from file and text before they are
// moved into the members.
TemplateError::TemplateError(std::string file, TextPosition where, std::string text)
    : std::runtime_error(file + ":" + std::to_string(where.line) + ":" +
                         std::to_string(where.column) + ": " + text),
      file_(std::move(file)),
      where_(where),
      text_(std::move(text)) {}

void CheckParses(const std::string& file, const std::string& text) {
  kainjow::mustache::mustache parsed(text);
  if (parsed.is_valid()) return;
  ParserMessage message = Explain(parsed.error_message());
  // The offset counts bytes of the text that was parsed, so PositionAt must be given that same
  // text.
  throw TemplateError(file, PositionAt(text, message.offset), message.text);
}

TemplateFiles TemplateFiles::Read(const std::string& name, std::string text,
                                  const std::filesystem::path& folder) {
  CheckParses(name, text);
  TemplateFiles files;
  // (file that includes, partial name) still to read
  std::deque<std::pair<std::string, std::string>> pending;
  // The names are taken before text is moved away on the next line.
  for (std::string& partial : PartialNames(text)) pending.emplace_back(name, std::move(partial));
  files.text_ = std::move(text);
  while (!pending.empty()) {
    // The pair is moved into locals because pop_front destroys the queue's element.
    auto [included_by, partial] = std::move(pending.front());
    pending.pop_front();
    // A name can be queued by several files, or by the partial itself; the second time it is
    // dropped here, which ends recursive includes.
    if (files.partials_.count(partial)) continue;
    const std::string where = included_by + ": the partial \"" + partial + "\"";
    if (auto reason = UnsafePartialName(partial))
      throw PartialError(where + " is refused: " + *reason);
    const std::filesystem::path path = PartialPath(folder, partial);
    // Checked before LiesInside, which is also false for a missing file and would have it reported
    // as a link to the outside.
    if (!std::filesystem::is_regular_file(path)) {
      throw PartialError(where + " is missing: there is no file " + path.string());
    }
    if (!LiesInside(folder, path)) {
      throw PartialError(where + " is refused: " + path.string() +
                         " links to a file outside the template's folder");
    }
    std::string partial_text = ReadFile(path);
    CheckParses(path.string(), partial_text);
    // Names found here are queued with this partial's path as the includer, so a later error
    // points at the file holding the tag.
    for (std::string& next : PartialNames(partial_text))
      pending.emplace_back(path.string(), std::move(next));
    // The key is the name as the tag gives it, without folder or extension, since get_partial
    // looks it up in that form.
    files.partials_.emplace(partial, Data(partial_text));
  }
  return files;
}

const Data* TemplateFiles::Partial(const std::string& name) const {
  auto found = partials_.find(name);
  // The pointer refers into the map, so it is valid only while this object keeps the entry.
  return found == partials_.end() ? nullptr : &found->second;
}

}  // namespace wendro::mustache

// IniDocument: lines are split once when the document is made and parsed
// again on each look-up, so the document holds nothing but the file's own
// bytes and can never disagree with what it writes.
#include "platform/ini_document.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "core/trim.h"

namespace wendro {
namespace {

// Finds and edits entries in INI text while lines that are not addressed keep their bytes. The
// constructor splits the input into lines_ and Bytes joins them again. A look-up runs FindSection,
// which gives a Span of line indexes, and then FindKey inside it; both classify lines with Parse
// and compare names through name_key_. Edits change lines_ directly, so a Span found earlier may
// no longer fit afterwards, and views from Parse last only as long as the line's text is
// unchanged.
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  return TrimmedOf(s, kBlanks);
}

// Drops one pair at most, so ""a"" becomes "a" with its inner quotes kept. The size test stops a
// lone quote from counting as both the opening and the closing one.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The views point into the line that was parsed, so copy them before changing that line. For
// kOther both are empty.
struct ParsedLine {
  enum Kind { kOther, kHeader, kKey } kind = kOther;
  std::string_view name;
  std::string_view value;
};

ParsedLine Parse(std::string_view line) {
  std::string_view text = Trim(line);
  // Tested before the search for "=", so that ";a=b" is a comment and not a key.
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    // For "[ Main ] note" the bracket is at 7, so the six characters from 1 are taken and trimmed
    // to "Main".
    std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {};
    return {ParsedLine::kHeader, Trim(text.substr(1, close - 1)), {}};
  }
  std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  // The first "=" splits the line: "a = b=c" gives the name "a" and the value "b=c". Trimming
  // comes before unquoting, so blanks inside the quotes survive.
  return {ParsedLine::kKey, Trim(text.substr(0, equals)), Unquote(Trim(text.substr(equals + 1)))};
}

}  // namespace

std::string FoldedName(TextView name) {
  // Simple folding, one code point for one: names differ in case only when
  // they have the same length, so "ss" and "\u00df" stay two names.
  Text folded;
  folded.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    UChar32 c;
    // Advances i by one or two units, which is why the loop has no step of its own. An unpaired
    // surrogate comes back as its own value and is copied through the one-unit branch.
    U16_NEXT(name.data(), i, name.size(), c);
    c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    if (U_IS_BMP(c)) {
      folded += static_cast<char16_t>(c);
    } else {
      folded += static_cast<char16_t>(U16_LEAD(c));
      folded += static_cast<char16_t>(U16_TRAIL(c));
    }
  }
  return ToUtf8(folded);
}

IniDocument::IniDocument(std::string_view bytes, NameKey name_key)
    : name_key_(std::move(name_key)) {
  // The number of LFs plus one is the most lines there can be, so the vector does not grow while
  // being filled.
  lines_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  std::size_t start = 0;
  // Input that ends in LF gives no extra empty line: "a\r\n" is one line, and empty input gives
  // none.
  while (start < bytes.size()) {
    std::size_t newline = bytes.find('\n', start);
    if (newline == std::string_view::npos) {
      lines_.push_back(Line{std::string(bytes.substr(start)), ""});
      break;
    }
    std::size_t end = newline;
    // The test against start keeps the index inside this line, also when the input begins with LF.
    // In "a\r\nb" newline is 2 and end becomes 1, so the text is "a" and the ending both bytes. A
    // CR elsewhere stays in the text.
    if (end > start && bytes[end - 1] == '\r') --end;
    lines_.push_back(Line{std::string(bytes.substr(start, end - start)),
                          std::string(bytes.substr(end, newline + 1 - end))});
    start = newline + 1;
  }
}

// Only the written name is converted; key must already be a comparison key.
bool IniDocument::NameMatches(std::string_view written, std::string_view key) const {
  std::optional<std::string> written_key = name_key_(written);
  return written_key && *written_key == key;
}

// A section runs to the next header of whatever name, or to the end of the file. The from argument
// lets RemoveSection continue after a removal.
std::optional<IniDocument::Span> IniDocument::FindSection(std::string_view section_key,
                                                          std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i) {
    ParsedLine header = Parse(lines_[i].text);
    if (header.kind != ParsedLine::kHeader || !NameMatches(header.name, section_key)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && Parse(lines_[end].text).kind != ParsedLine::kHeader) ++end;
    return Span{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindKey(const Span& span, std::string_view key_key) const {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    ParsedLine line = Parse(lines_[i].text);
    if (line.kind == ParsedLine::kKey && NameMatches(line.name, key_key)) return i;
  }
  return std::nullopt;
}

// With the header at 0, a key at 1 and blank lines at 2 and 3, the result is 2. Comments count as
// content. A section of blank lines alone gives the line just after its header.
std::size_t IniDocument::EndOfContent(const Span& span) const {
  std::size_t end = span.end;
  while (end > span.header + 1 && Trim(lines_[end - 1].text).empty()) --end;
  return end;
}

void IniDocument::InsertLines(std::size_t at, const std::vector<std::string>& texts) {
  // Only the last line of a file can lack its ending; it needs one before
  // anything follows it.
  if (at > 0 && lines_[at - 1].ending.empty()) lines_[at - 1].ending = "\r\n";
  std::vector<Line> added;
  added.reserve(texts.size());
  for (const std::string& text : texts) added.push_back(Line{text, "\r\n"});
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
}

std::optional<std::string> IniDocument::Get(std::string_view section_key,
                                            std::string_view key_key) const {
  std::optional<Span> span = FindSection(section_key);
  if (!span) return std::nullopt;
  std::optional<std::size_t> line = FindKey(*span, key_key);
  if (!line) return std::nullopt;
  return std::string(Parse(lines_[*line].text).value);
}

void IniDocument::Set(const IniName& section, const IniName& key, std::string_view value) {
  std::optional<Span> span = FindSection(section.key);
  if (!span) {
    InsertLines(lines_.size(),
                {"[" + section.written + "]", key.written + "=" + std::string(value)});
    return;
  }
  if (std::optional<std::size_t> line = FindKey(*span, key.key)) {
    // Keep the name as the file spells it.
    std::string name(Parse(lines_[*line].text).name);
    // The name had to be copied first, because the view from Parse points into the text replaced
    // here. The line keeps its ending but loses its old spacing and quotes: setting 2 turns " Key
    // = "1"" into "Key=2".
    lines_[*line].text = name + "=" + std::string(value);
    return;
  }
  // Goes before the section's closing blank lines, so they still separate it from the next header.
  InsertLines(EndOfContent(*span), {key.written + "=" + std::string(value)});
}

void IniDocument::ReplaceSection(const IniName& section, const std::vector<std::string>& lines) {
  std::optional<Span> span = FindSection(section.key);
  if (!span) {
    std::vector<std::string> added{"[" + section.written + "]"};
    added.insert(added.end(), lines.begin(), lines.end());
    InsertLines(lines_.size(), added);
    return;
  }
  // Erasing starts after the header, so the header keeps its spelling and its index. That index
  // stays valid for the insertion below, while span->end does not.
  auto first = lines_.begin() + static_cast<std::ptrdiff_t>(span->header + 1);
  lines_.erase(first, lines_.begin() + static_cast<std::ptrdiff_t>(EndOfContent(*span)));
  InsertLines(span->header + 1, lines);
}

bool IniDocument::RemoveSection(std::string_view section_key) {
  bool removed = false;
  std::size_t from = 0;
  while (std::optional<Span> span = FindSection(section_key, from)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
    // The line after the removed section now sits at this index, so the search resumes here
    // without skipping a header.
    from = span->header;
    removed = true;
  }
  return removed;
}

std::string IniDocument::Bytes() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.ending;
  return out;
}

}  // namespace wendro

// INI profile files: every text is checked and converted before the file
// is locked, so a refused write never touches the file, and a write that is
// let through changes exactly one key or one section.
#include "platform/ini_profile.h"

#include <algorithm>

#include "platform/ini_document.h"

namespace wendro {
namespace {

// Reads and changes entries of INI files kept in the locale's code page. A write passes the
// validity checks, then the Encode functions, then EditProfile, which edits an IniDocument inside
// an atomic file update. A read loads the whole file and looks the entry up in such a document.
// Both sides of a comparison must fold alike: CodePageNameKey makes the keys of names found in the
// file and EncodeName those of wanted names, so changing one alone would make look-ups miss.
constexpr TextView kBlanks = u" \t";

TextView TrimBlanks(TextView s) {
  std::size_t begin = s.find_first_not_of(kBlanks);
  if (begin == TextView::npos) return {};
  return s.substr(begin, s.find_last_not_of(kBlanks) - begin + 1);
}

bool HasLineBreakOrNul(TextView s) {
  // The length is given because the literal contains a NUL; without it the view would end there
  // and NUL would not be searched for.
  return s.find_first_of(TextView(u"\r\n\0", 3)) != s.npos;
}

// Names in the file compare by their folded text; plain ASCII, the common
// case, folds without a trip through the converter.
NameKey CodePageNameKey(const Locale& locale) {
  // Holds the locale by reference, so the function must not outlive it. The documents that receive
  // it here are local to one call.
  return [&locale](std::string_view written) -> std::optional<std::string> {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass for
    // ASCII. Lower-casing must agree with FoldedName, which makes the wanted keys.
    if (std::all_of(written.begin(), written.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      std::string key(written);
      for (char& c : key) c = static_cast<char>(AsciiLower(static_cast<char16_t>(c)));
      return key;
    }
    std::optional<Text> text = locale.FromCodePage(written);
    if (!text) return std::nullopt;
    return FoldedName(*text);
  };
}

// A wanted name, trimmed, in the code page; nothing when the code page
// cannot represent it.
std::optional<IniName> EncodeName(const Locale& locale, TextView name) {
  TextView trimmed = TrimBlanks(name);
  std::optional<std::string> bytes = locale.ToCodePage(trimmed);
  if (!bytes) return std::nullopt;
  return IniName{FoldedName(trimmed), std::move(*bytes)};
}

// The parser ends a name at the first "]", so "a]b" would be read back as "a".
bool ValidSection(TextView section) {
  return !HasLineBreakOrNul(section) && section.find(u']') == section.npos;
}

// A key "a=b" set to 1 would be read back as "a" with the value "b=1", and a leading ";" or "["
// would make the line a comment or a header. An empty name passes and is written as "=value".
bool ValidKey(TextView key) {
  TextView trimmed = TrimBlanks(key);
  if (HasLineBreakOrNul(key) || trimmed.find(u'=') != trimmed.npos) return false;
  return trimmed.empty() || (trimmed.front() != u';' && trimmed.front() != u'[');
}

std::optional<std::string> EncodeValue(const Locale& locale, TextView value) {
  std::optional<std::string> bytes = locale.ToCodePage(value);
  // Passes on a failed conversion and an empty result alike; neither gets quotes.
  if (!bytes || bytes->empty()) return bytes;
  bool edge_blank =
      kBlanks.find(value.front()) != kBlanks.npos || kBlanks.find(value.back()) != kBlanks.npos;
  // A value already in quotes gets a second pair, because reading drops one: "x" is stored as
  // ""x"". A lone quote is not stripped on reading and needs none.
  bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
  if (edge_blank || quoted) return "\"" + *bytes + "\"";
  return bytes;
}

// For "a=1", NUL, NUL, "b=2", NUL the ends found are 3, 4, 8 and 9. The second and the last pieces
// are empty and skipped, leaving two entries. The results are views into data.
std::vector<TextView> SplitEntries(TextView data) {
  std::vector<TextView> entries;
  std::size_t start = 0;
  while (start <= data.size()) {
    std::size_t end = std::min(data.find(u'\0', start), data.size());
    if (end > start) entries.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::optional<std::vector<std::string>> EncodeEntries(const Locale& locale, TextView data) {
  std::vector<std::string> lines;
  for (TextView entry : SplitEntries(data)) {
    TextView trimmed = TrimBlanks(entry);
    // An entry starting with "[" would open another section and take the entries after it along.
    // One bad entry refuses the whole call. Entries without "=" are let through, and none gets
    // quotes added.
    if (HasLineBreakOrNul(entry) || (!trimmed.empty() && trimmed.front() == u'[')) {
      return std::nullopt;
    }
    std::optional<std::string> bytes = locale.ToCodePage(entry);
    if (!bytes) return std::nullopt;
    lines.push_back(std::move(*bytes));
  }
  return lines;
}

// Edits the file under its lock; a missing file starts empty.
bool EditProfile(const Locale& locale, const Text& file,
                 const std::function<void(IniDocument&)>& edit,
                 const AtomicUpdateOptions& options) {
  auto editor = [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
    IniDocument document(bytes.value_or(std::string()), CodePageNameKey(locale));
    edit(document);
    return document.Bytes();
  };
  // Every outcome other than kWritten is reported as plain false.
  return UpdateFileAtomically(ToUtf8(file), editor, options) == UpdateOutcome::kWritten;
}

}  // namespace

Host::ProfileRead ReadProfileString(const Locale& locale, const Text& section, const Text& key,
                                    const Text& file) {
  FileContent content = ReadWholeFile(ToUtf8(file));
  Host::ProfileRead read;
  // Set before the early return, so that ok speaks for the file and value for the entry: a missing
  // key leaves ok as the file read set it.
  read.ok = content.ok;
  std::optional<IniName> section_name = EncodeName(locale, section);
  std::optional<IniName> key_name = EncodeName(locale, key);
  if (!content.bytes || !section_name || !key_name) return read;
  IniDocument document(*content.bytes, CodePageNameKey(locale));
  std::optional<std::string> bytes = document.Get(section_name->key, key_name->key);
  // Bytes that the code page cannot decode leave the value empty, just like a missing key.
  if (bytes) read.value = locale.FromCodePage(*bytes);
  return read;
}

bool WriteProfileString(const Locale& locale, const Text& section, const Text& key,
                        const Text& value, const Text& file, const AtomicUpdateOptions& options) {
  if (!ValidSection(section) || !ValidKey(key) || HasLineBreakOrNul(value)) return false;
  std::optional<IniName> section_name = EncodeName(locale, section);
  std::optional<IniName> key_name = EncodeName(locale, key);
  std::optional<std::string> bytes = EncodeValue(locale, value);
  if (!section_name || !key_name || !bytes) return false;
  return EditProfile(
      locale, file, [&](IniDocument& document) { document.Set(*section_name, *key_name, *bytes); },
      options);
}

// Empty data is allowed: an existing section loses its content but keeps its header, and a missing
// one is added as a bare header.
bool WriteProfileSection(const Locale& locale, const Text& section, const Text& data,
                         const Text& file, const AtomicUpdateOptions& options) {
  if (!ValidSection(section)) return false;
  std::optional<IniName> section_name = EncodeName(locale, section);
  std::optional<std::vector<std::string>> lines = EncodeEntries(locale, data);
  if (!section_name || !lines) return false;
  return EditProfile(
      locale, file, [&](IniDocument& document) { document.ReplaceSection(*section_name, *lines); },
      options);
}

}  // namespace wendro

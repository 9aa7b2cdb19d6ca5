// IniDocument: an INI file held in memory, edited in place.
//
// The document keeps every line of the file as it was, bytes and line ending
// alike, and understands only what it needs to find entries:
//
//   [section]     a section header: the name is the text between "[" and
//                 the first "]", blanks around it ignored; the rest of the
//                 line is ignored
//   key=value     a key line: the name is the text before the first "=",
//                 the value the text after it, blanks around both ignored,
//                 and one pair of double quotes around the whole value
//                 dropped
//   ; ...         a comment
//
// Any other line (blank, or without "=", or a "[" without "]") is kept and
// otherwise ignored. Lines end with LF or CRLF; lines the document adds end
// with CRLF. Keys before the first header belong to no section. Where a
// section or a key appears twice, the first one counts, for reading and for
// writing alike.
//
// The document works on bytes and does not know their encoding: names are
// compared through a NameKey function that the caller supplies, which maps
// a name as written in the file to the key it compares by (for instance, the
// case-folded text). The caller passes wanted names as keys of the same kind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wendro/text.h"

namespace wendro {

// Maps a name as written in the file to its comparison key; nothing when the
// name cannot be read, and it then matches no wanted name.
using NameKey = std::function<std::optional<std::string>(std::string_view written)>;

// A name to look up and, when it must be added, the bytes to write for it.
struct IniName {
  std::string key;
  std::string written;
};

// The comparison key of a name in both stores: the name case-folded (simple
// folding, without regard to any locale), as UTF-8.
std::string FoldedName(TextView name);

class IniDocument {
 public:
  IniDocument(std::string_view bytes, NameKey name_key);

  // The value of a key of a section, or nothing when either is missing.
  std::optional<std::string> Get(std::string_view section_key, std::string_view key_key) const;

  // Sets the first such key of the first such section to `value` (written
  // as given), adding the section at the end of the document and the key
  // after the section's last non-blank line when they are missing.
  void Set(const IniName& section, const IniName& key, std::string_view value);

  // Replaces the lines of the first such section with `lines`, keeping the
  // blank lines that end it; adds the section at the end when it is missing.
  void ReplaceSection(const IniName& section, const std::vector<std::string>& lines);

  // Removes every section of that name with its lines; false when there was
  // none.
  bool RemoveSection(std::string_view section_key);

  std::string Bytes() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", or "" for a last line without one
  };
  struct Span {
    std::size_t header;
    std::size_t end;  // one past the section's last line
  };

  std::optional<Span> FindSection(std::string_view section_key, std::size_t from = 0) const;
  std::optional<std::size_t> FindKey(const Span& span, std::string_view key_key) const;
  bool NameMatches(std::string_view written, std::string_view key) const;
  // One past the last non-blank line of a section.
  std::size_t EndOfContent(const Span& span) const;
  void InsertLines(std::size_t at, const std::vector<std::string>& texts);

  std::vector<Line> lines_;
  NameKey name_key_;
};

}  // namespace wendro

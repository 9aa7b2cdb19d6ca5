// SettingsStore: the escape, the file naming and the folder, over the same
// IniDocument and atomic updates as the INI profile files.
#include "platform/settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/ini_document.h"

namespace wendro {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Characters written as a backslash and a letter.
constexpr struct {
  char16_t character;
  char16_t letter;
} kLetterEscapes[] = {
    {u'\\', u'\\'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\0', u'0'}, {u'\t', u't'}, {u' ', u's'},
};

std::optional<char16_t> LetterFor(char16_t character) {
  for (const auto& e : kLetterEscapes) {
    if (e.character == character) return e.letter;
  }
  return std::nullopt;
}

std::optional<char16_t> CharacterFor(char16_t letter) {
  for (const auto& e : kLetterEscapes) {
    if (e.letter == letter) return e.character;
  }
  return std::nullopt;
}

bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool IsLeadSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

void AppendCodeUnitEscape(Text& out, char16_t unit) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  out += u"\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// Whether a character must be escaped at position i of a name or a value.
// Blanks only at the ends, where the parser would trim them; the INI syntax
// characters only in names, spelt as code units, since the line parser looks
// for them before anything is unescaped; a double quote only where it would
// open a quoted value.
bool NeedsEscape(TextView text, std::size_t i, bool name) {
  char16_t c = text[i];
  if (c == u' ') return i == 0 || i + 1 == text.size();
  if (LetterFor(c)) return true;
  if (name) return TextView(u"=[];").find(c) != TextView::npos;
  return c == u'"' && i == 0;
}

std::string Escape(TextView text, bool name) {
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (IsSurrogate(c)) {
      // A pair is a character and stands as it is; a lone half has no UTF-8
      // form.
      if (IsLeadSurrogate(c) && i + 1 < text.size() && IsSurrogate(text[i + 1]) &&
          !IsLeadSurrogate(text[i + 1])) {
        out += c;
        out += text[++i];
      } else {
        AppendCodeUnitEscape(out, c);
      }
    } else if (!NeedsEscape(text, i, name)) {
      out += c;
    } else if (std::optional<char16_t> letter = LetterFor(c)) {
      out += {u'\\', *letter};
    } else if (c == u'"') {
      out += u"\\\"";
    } else {
      AppendCodeUnitEscape(out, c);
    }
  }
  return ToUtf8(out);
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Reads the four hex digits of "\uXXXX" at `at`; nothing when four hex
// digits do not follow.
std::optional<char16_t> ReadCodeUnit(const Text& text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  int unit = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + digit;
  }
  return static_cast<char16_t>(unit);
}

Text Unescape(std::string_view escaped) {
  Text text = FromUtf8(escaped);
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char16_t c = text[++i];
    std::optional<char16_t> unit = c == u'u' ? ReadCodeUnit(text, i + 1) : std::nullopt;
    if (unit) {
      out += *unit;
      i += 4;
    } else {
      // An unknown escape stands for the character after the backslash.
      out += CharacterFor(c).value_or(c);
    }
  }
  return out;
}

NameKey StoreNameKey() {
  return [](std::string_view written) -> std::optional<std::string> {
    return FoldedName(Unescape(written));
  };
}

IniName StoreName(const Text& name) {
  return IniName{FoldedName(name), Escape(name, true)};
}

bool IsFileNameSafe(unsigned char c, bool first) {
  if (c >= 0x80) return true;  // part of a UTF-8 character: readable as it is
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c == ' ' || c == '-' || c == '_' || (c == '.' && !first);
}

// Creates the folder and any missing parent, each with mode 0700.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string prefix = folder.substr(0, slash);
    if (::mkdir(prefix.c_str(), kFolderMode) == 0) {
      // mkdir's mode is narrowed by the umask; the folder gets exactly 0700.
      ::chmod(prefix.c_str(), kFolderMode);
    } else if (errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_dir) {
    return {};
  }
  return found->pw_dir;
}

const AtomicUpdateOptions& StoreUpdateOptions() {
  static const AtomicUpdateOptions options{kFileMode, kFileMode, {}};
  return options;
}

}  // namespace

std::optional<std::string> SettingsStore::DefaultFolder() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the base
  // directory convention says.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/wendro";
  const char* home_variable = std::getenv("HOME");
  std::string home =
      home_variable && home_variable[0] ? std::string(home_variable) : HomeFromPasswordDatabase();
  if (home.empty()) return std::nullopt;
  return home + "/.config/wendro";
}

std::string SettingsStore::FileOf(const Text& application) const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string folded = FoldedName(application);
  std::string name;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    auto c = static_cast<unsigned char>(folded[i]);
    if (IsFileNameSafe(c, i == 0)) {
      name += static_cast<char>(c);
    } else {
      name += {'%', kHex[c >> 4], kHex[c & 0xF]};
    }
  }
  // "%" alone is no escape, so it names the empty application unambiguously.
  if (name.empty()) name = "%";
  return folder_ + "/" + name + ".ini";
}

std::optional<std::string> SettingsStore::NameProblem(const Text& application) const {
  // The temporary file beside the settings file is the longest name made:
  // "." + name + "." + process id + "." + counter + ".tmp".
  constexpr std::size_t kTemporaryExtra = 1 + 1 + 10 + 1 + 10 + 4;
  std::string file = FileOf(application);
  std::size_t name = file.size() - folder_.size() - 1;
  long limit = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;  // a folder not made yet: the usual limit
  if (name + kTemporaryExtra <= static_cast<std::size_t>(limit)) return std::nullopt;
  return "the application name is too long for the settings store: its file name has " +
         std::to_string(name) + " bytes, and the folder's file system allows " +
         std::to_string(static_cast<std::size_t>(limit) - kTemporaryExtra) +
         "; use a shorter application name";
}

std::optional<Text> SettingsStore::Get(const Text& application, const Text& section,
                                       const Text& key) const {
  FileContent content = ReadWholeFile(FileOf(application));
  if (!content.bytes) return std::nullopt;
  IniDocument document(*content.bytes, StoreNameKey());
  std::optional<std::string> value = document.Get(FoldedName(section), FoldedName(key));
  if (!value) return std::nullopt;
  return Unescape(*value);
}

bool SettingsStore::Save(const Text& application, const Text& section, const Text& key,
                         const Text& value) {
  if (!MakeFolders(folder_)) return false;
  IniName section_name = StoreName(section);
  IniName key_name = StoreName(key);
  std::string escaped = Escape(value, false);
  auto edit = [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
    IniDocument document(bytes.value_or(std::string()), StoreNameKey());
    document.Set(section_name, key_name, escaped);
    return document.Bytes();
  };
  return UpdateFileAtomically(FileOf(application), edit, StoreUpdateOptions()) ==
         UpdateOutcome::kWritten;
}

bool SettingsStore::Delete(const Text& application, const Text& section) {
  // Nothing to delete from an application that has no file; looking first
  // also spares it a lock file.
  std::string file = FileOf(application);
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return false;
  std::string section_key = FoldedName(section);
  auto edit = [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
    if (!bytes) return std::nullopt;
    IniDocument document(*bytes, StoreNameKey());
    if (!document.RemoveSection(section_key)) return std::nullopt;
    return document.Bytes();
  };
  return UpdateFileAtomically(file, edit, StoreUpdateOptions()) == UpdateOutcome::kWritten;
}

}  // namespace wendro

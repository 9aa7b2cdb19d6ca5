// The INI layer. In memory: a document read from the input, with a section
// removed, must find no key of that section any more. On a file: the
// input's file content, then a key written through the profile call; a
// write that reports success must read back as the value written.
//
// Input: FILE-BYTES 0xFF SECTION "\n" KEY "\n" VALUE
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/ini_document.h"
#include "platform/ini_profile.h"
#include "wendro/locale.h"

namespace {

using namespace wendro;

// One scratch file per process, rewritten for each input; its folder is
// removed when the process ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    char folder[] = "/tmp/wendro-fuzz-ini-XXXXXX";
    if (!::mkdtemp(folder)) fuzz::Finding("cannot make a scratch folder");
    folder_ = folder;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string File() const { return folder_ + "/f.ini"; }

 private:
  std::string folder_;
};

const std::string& ScratchFile() {
  static const ScratchFolder folder;
  static const std::string file = folder.File();
  return file;
}

std::string_view Line(std::string_view& text) {
  std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  return line;
}

void CheckRemovedSection(std::string_view bytes, const Text& section, const Text& key) {
  IniDocument document(bytes, [](std::string_view written) -> std::optional<std::string> {
    return FoldedName(FromUtf8(written));
  });
  std::string section_key = FoldedName(section);
  document.Set({section_key, ToUtf8(section)}, {FoldedName(key), ToUtf8(key)}, "v");
  document.RemoveSection(section_key);
  if (document.Get(section_key, FoldedName(key))) {
    fuzz::Finding("a key of a removed section is still found");
  }
  IniDocument again(document.Bytes(), [](std::string_view written) -> std::optional<std::string> {
    return FoldedName(FromUtf8(written));
  });
  if (again.Get(section_key, FoldedName(key))) {
    fuzz::Finding("a key of a removed section is found after writing the document");
  }
}

void CheckWriteReadsBack(std::string_view bytes, const Text& section, const Text& key,
                         const Text& value) {
  static const auto locale = Locale::FromName("en_US");
  const std::string& file = ScratchFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const Text path = FromUtf8(file);
  if (WriteProfileString(*locale, section, key, value, path)) {
    Host::ProfileRead read = ReadProfileString(*locale, section, key, path);
    if (!read.ok || read.value != value) fuzz::Finding("a written key reads back differently");
  }
  WriteProfileSection(*locale, section, value + u'\0' + key, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  auto [bytes, names] = input.TwoTexts();
  const Text section = FromUtf8(Line(names));
  const Text key = FromUtf8(Line(names));
  const Text value = FromUtf8(names);
  CheckRemovedSection(bytes, section, key);
  CheckWriteReadsBack(bytes, section, key, value);
  return 0;
}

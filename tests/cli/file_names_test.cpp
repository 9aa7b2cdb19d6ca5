// File names for --out: which object names are refused, and the extension.
#include <gtest/gtest.h>

#include "cli/file_names.h"

namespace wendro::cli {
namespace {

// The rows set near misses side by side. "a..b" passes while ".." names a folder, and CONSOLE and
// COM0 pass while CON and COM1 are reserved. A device name is caught whatever its case, and also
// with an extension or a trailing blank, as in "Nul.txt" and "aux ". U+0085 and U+009B are control
// characters, while U+00A0, just past that range, is allowed.
TEST(FileNames, UnsafeNamesAreRefusedWithTheReason) {
  const struct {
    const char* name;
    const char* reason;  // nullptr: safe
  } cases[] = {{"Orders", nullptr},
               {"Order Lines", nullptr},
               {"a..b", nullptr},
               {"Müller", nullptr},
               {"CONSOLE", nullptr},
               {"COM0", nullptr},
               {"../x", "it holds a path separator"},
               {"a/b", "it holds a path separator"},
               {"a\\b", "it holds a path separator"},
               {"..", "it names a folder"},
               {".", "it names a folder"},
               {"", "it is empty"},
               {"tab\there", "it holds a control character"},
               {"line\nbreak", "it holds a control character"},
               {"next\u0085line", "it holds a control character"},
               {"csi\u009b2J", "it holds a control character"},
               {"nbsp\u00a0ok", nullptr},
               {"CON", "the file system reserves it for a device"},
               {"con", "the file system reserves it for a device"},
               {"Nul.txt", "the file system reserves it for a device"},
               {"aux ", "the file system reserves it for a device"},
               {"COM1", "the file system reserves it for a device"},
               {"lpt9", "the file system reserves it for a device"}};
  for (const auto& c : cases) {
    auto reason = UnsafeFileNameReason(c.name);
    if (c.reason) {
      EXPECT_EQ(reason, c.reason) << c.name;
    } else {
      // The message dereferences an empty result when the name passes, but gtest evaluates the
      // streamed part only after a failure, when there is a reason to show.
      EXPECT_FALSE(reason) << c.name << ": " << *reason;
    }
  }
}

// With no option, the template's last extension is dropped and the one before it is used:
// "t/entity.cs.wdt" loses ".wdt" and gives ".cs", while "entity.wdt" has nothing left and falls
// back to ".txt".
TEST(FileNames, ExtensionFromOptionOrTemplate) {
  EXPECT_EQ(OutputExtension("t/entity.cs.wdt", ""), ".cs");
  // An option wins over the template's name, and its leading dot may be left out.
  EXPECT_EQ(OutputExtension("entity.cs.wdt", "h"), ".h");
  EXPECT_EQ(OutputExtension("entity.cs.wdt", ".hpp"), ".hpp");
  EXPECT_EQ(OutputExtension("entity.wdt", ""), ".txt");
  // The dot belongs to the folder "a.b", so it must not be taken for an extension.
  EXPECT_EQ(OutputExtension("a.b/entity", ""), ".txt");
  EXPECT_EQ(OutputExtension("-", ""), ".txt");
}

}  // namespace
}  // namespace wendro::cli

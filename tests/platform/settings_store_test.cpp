// The per-user settings store: where it lives, what its files look like,
// and that any text round-trips through them.
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_printing.h"
#include "wendro/console_host.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

using testing::ModeOf;
using testing::ReadFileBytes;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteFileBytes;

TEST(SettingsStore, FolderComesFromTheEnvironment) {
  {
    ScopedEnvironment config("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(SettingsStore::DefaultFolder(), "/somewhere/config/wendro");
  }
  ScopedEnvironment home("HOME", "/home/someone");
  // None of these values may be used as the folder, so each pass has to fall back to .config under
  // HOME. A relative path, for one, would make the store's place depend on the working directory.
  for (const std::optional<std::string>& ignored :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/config")}) {
    ScopedEnvironment config("XDG_CONFIG_HOME", ignored);
    EXPECT_EQ(SettingsStore::DefaultFolder(), "/home/someone/.config/wendro");
  }
}

TEST(SettingsStore, CreatesAPrivateFolderAndFiles) {
  TempFolder temp;
  SettingsStore store(temp / "config/wendro");
  // Neither folder level exists yet, so this one Save has to create both of them, the file and the
  // lock file beside it, each closed to other users whatever the parent folder allows.
  ASSERT_TRUE(store.Save(u"App", u"Sec", u"Key", u"v"));
  EXPECT_EQ(ModeOf(temp / "config"), 0700u);
  EXPECT_EQ(ModeOf(temp / "config/wendro"), 0700u);
  EXPECT_EQ(ModeOf(store.FileOf(u"App")), 0600u);
  EXPECT_EQ(ModeOf(store.FileOf(u"App") + ".lock"), 0600u);
  EXPECT_EQ(store.Get(u"App", u"Sec", u"Key"), Text(u"v"));
}

// The name is lowercased, and a character that could lead out of the folder or clash with the
// escapes becomes a percent sign and two hex digits. A dot is escaped only at the start:
// "../etc/passwd" gives "%2E.%2Fetc%2Fpasswd", while the dot in "My App 2.0" stays. The percent
// sign is itself escaped, so "50%" gives "50%25" and cannot be mistaken for an escape.
TEST(SettingsStore, FilesAreNamedAfterTheApplicationSafely) {
  SettingsStore store("/base");
  const struct {
    Text application;
    std::string file;
  } cases[] = {
      {u"MyApp", "/base/myapp.ini"},
      {u"My App 2.0", "/base/my app 2.0.ini"},
      {u"Ma\u00d1ana",
       "/base/ma\xc3\xb1"
       "ana.ini"},
      {u"../etc/passwd", "/base/%2E.%2Fetc%2Fpasswd.ini"},
      {u".hidden", "/base/%2Ehidden.ini"},
      {u"50%", "/base/50%25.ini"},
      {u"a\\b:c", "/base/a%5Cb%3Ac.ini"},
      {u"", "/base/%.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(store.FileOf(c.application), c.file);
  }
}

TEST(SettingsStore, FilesAreReadableIni) {
  TempFolder temp;
  SettingsStore store(temp.Path());
  ASSERT_TRUE(store.Save(u"App", u"Window", u"Left", u"10"));
  ASSERT_TRUE(store.Save(u"App", u"Window", u"Title", u" Two\nlines "));
  ASSERT_TRUE(store.Save(u"App", u"a=b", u"[k];", u"x=y;z"));
  // Blanks at the ends of a value are written as \s, since the reader trims plain ones, and a line
  // break as \n to keep one entry on one line. Section and key names also escape =, brackets and
  // semicolons, so the first plain = on a line ends the key; the value after it may hold = and ;
  // as they are.
  EXPECT_EQ(ReadFileBytes(store.FileOf(u"App")),
            "[Window]\r\n"
            "Left=10\r\n"
            "Title=\\sTwo\\nlines\\s\r\n"
            "[a\\u003Db]\r\n"
            "\\u005Bk\\u005D\\u003B=x=y;z\r\n");
}

TEST(SettingsStore, AnyTextRoundTrips) {
  TempFolder temp;
  SettingsStore store(temp.Path());
  // The text with a NUL inside is given its length, 10, because building it from the bare literal
  // would stop at the NUL and test only "nul".
  const Text texts[] = {
      u"",
      u"plain",
      u"  blanks at both ends  ",
      u"\t tab and space \t",
      u"line\nbreaks\r\nand\rreturns",
      u"=starts with equals",
      u"[looks like a section]",
      u";looks like a comment",
      u"\"quoted\"",
      u"\\ backslashes \\\\ \\n",
      Text(u"nul\0inside", 10),
      u"\u00e9\u4e2d\U0001F600",
      Text(u"unpaired \xd800 surrogate \xdc00", 21),
      Text(2000, u'z'),
  };
  // Every text is saved as a section, a key and a value at once, and all
  // of them share one file, so a text that escaped badly would also spoil
  // the others.
  for (const Text& text : texts) {
    ASSERT_TRUE(store.Save(u"App", text, text, text)) << ToUtf8(text);
  }
  // Reading starts only after every Save is done, so an entry damaged by a later write is caught
  // as well.
  for (const Text& text : texts) {
    SCOPED_TRACE(ToUtf8(text));
    EXPECT_EQ(store.Get(u"App", text, text), text);
  }
}

TEST(SettingsStore, NamesMatchWithoutRegardToCase) {
  TempFolder temp;
  SettingsStore store(temp.Path());
  ASSERT_TRUE(store.Save(u"MyApp", u"Se\u00f1or", u"Stra\u00dfe", u"v1"));
  // U+1E9E is the capital form of U+00DF, one letter for one letter, so the two spellings match.
  EXPECT_EQ(store.Get(u"MYAPP", u"SE\u00d1OR", u"STRA\u1e9eE"), Text(u"v1"));
  EXPECT_FALSE(store.Get(u"MyApp", u"Se\u00f1or", u"Strasse"))
      << "no folding of one letter into two";
  // Saving under another spelling finds the existing entry and replaces its value instead of
  // adding a second one.
  ASSERT_TRUE(store.Save(u"myapp", u"se\u00f1or", u"STRA\u1e9eE", u"v2"));
  EXPECT_EQ(store.Get(u"MyApp", u"Se\u00f1or", u"Stra\u00dfe"), Text(u"v2"));
  // The literal is split after \x9f because a hex escape takes in every hex digit that follows,
  // and the "e" would become part of it.
  EXPECT_EQ(ReadFileBytes(store.FileOf(u"MyApp")),
            "[Se\xc3\xb1or]\r\nStra\xc3\x9f"
            "e=v2\r\n")
      << "one entry, spelt as first written";
  EXPECT_FALSE(store.Get(u"MyApp", u"Se\u00f1or", u"Other"));
  EXPECT_FALSE(store.Get(u"OtherApp", u"Se\u00f1or", u"Stra\u00dfe"));
}

TEST(SettingsStore, DeletesWholeSections) {
  TempFolder temp;
  SettingsStore store(temp.Path());
  ASSERT_TRUE(store.Save(u"App", u"Gone", u"a", u"1"));
  ASSERT_TRUE(store.Save(u"App", u"Kept", u"b", u"2"));
  // Gone gets its second key after Kept was written, so the Delete below has to remove both keys
  // and leave the section between the two saves alone.
  ASSERT_TRUE(store.Save(u"App", u"Gone", u"c", u"3"));
  EXPECT_TRUE(store.Delete(u"app", u"GONE"));
  EXPECT_FALSE(store.Get(u"App", u"Gone", u"a"));
  EXPECT_FALSE(store.Get(u"App", u"Gone", u"c"));
  EXPECT_EQ(store.Get(u"App", u"Kept", u"b"), Text(u"2"));
  EXPECT_EQ(ReadFileBytes(store.FileOf(u"App")), "[Kept]\r\nb=2\r\n");
  EXPECT_FALSE(store.Delete(u"App", u"Gone")) << "nothing left to delete";
  EXPECT_FALSE(store.Delete(u"NoSuchApp", u"Kept"));
  // Deleting for an application that was never saved must not leave a lock file behind, although
  // Save does create one.
  EXPECT_FALSE(ReadFileBytes(store.FileOf(u"NoSuchApp") + ".lock"));
}

TEST(SettingsStore, HandEditedFilesAreRead) {
  TempFolder temp;
  SettingsStore store(temp.Path());
  // A hand-written file may use bare line feeds, comment lines and blanks around names, the equals
  // sign and values. Escapes still count: the file holds C:\\Temp\\x, with doubled backslashes,
  // which reads as C:\Temp\x.
  WriteFileBytes(store.FileOf(u"App"),
                 "; written by hand\n"
                 "[Main]\n"
                 "  Greeting = hello world \n"
                 "Path = C:\\\\Temp\\\\x\n");
  EXPECT_EQ(store.Get(u"App", u"main", u"greeting"), Text(u"hello world"));
  EXPECT_EQ(store.Get(u"App", u"main", u"path"), Text(u"C:\\Temp\\x"));
}

TEST(SettingsStore, ConsoleHostKeepsSettingsUnderTheConfigurationFolder) {
  TempFolder temp;
  // Set before the host is built, so the test's settings land in the temporary folder whenever the
  // host looks the variable up.
  ScopedEnvironment config("XDG_CONFIG_HOME", temp.Path());
  ConsoleHost host(Locale::FromName("en_US"));
  ASSERT_TRUE(host.SaveSetting(u"Demo", u"S", u"K", u"v"));
  // The application name "Demo" is lowercased in the file name, as FileOf does it.
  EXPECT_TRUE(ReadFileBytes(temp / "wendro/demo.ini"));
  EXPECT_EQ(host.GetSetting(u"demo", u"s", u"k"), Text(u"v"));
  EXPECT_TRUE(host.DeleteSetting(u"Demo", u"S"));
  EXPECT_FALSE(host.GetSetting(u"Demo", u"S", u"K"));
}

TEST(SettingsStore, SaveFailsWhereTheFolderCannotBeMade) {
  TempFolder temp;
  // A plain file stands where a folder is needed. This fails for every user, while a folder with
  // its write permission removed would still let root through.
  WriteFileBytes(temp / "file", "not a folder");
  SettingsStore store(temp / "file/wendro");
  EXPECT_FALSE(store.Save(u"App", u"S", u"K", u"v"));
  // Reading from a place that cannot exist gives no value, just as a missing key does.
  EXPECT_FALSE(store.Get(u"App", u"S", u"K"));
}

}  // namespace
}  // namespace wendro

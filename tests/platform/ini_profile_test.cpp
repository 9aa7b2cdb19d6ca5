// INI profile files: how entries are found, how a write leaves the rest of
// the file, the code page, and the writes that must be refused.
#include "platform/ini_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and no
// app.ini.
class IniProfile : public ::testing::Test {
 protected:
  std::shared_ptr<const Locale> locale_ = Locale::FromName("en_US");
  // Members are initialised in the order of their declaration: path_ needs folder_, and file_
  // needs path_, so the three must keep this order.
  TempFolder folder_;
  std::string path_ = folder_ / "app.ini";
  Text file_ = FromUtf8(path_);

  Host::ProfileRead Read(const Text& section, const Text& key) {
    return ReadProfileString(*locale_, section, key, file_);
  }
  bool Write(const Text& section, const Text& key, const Text& value) {
    return WriteProfileString(*locale_, section, key, value, file_);
  }
  bool WriteSection(const Text& section, const Text& data) {
    return WriteProfileSection(*locale_, section, data, file_);
  }
};

TEST_F(IniProfile, FindsEntriesByTheReadingRules) {
  WriteFileBytes(path_,
                 "orphan=before any section\n"
                 "[Main]\r\n"
                 "  Name  =  padded value  \r\n"
                 "quoted=\"  kept blanks  \"\n"
                 "twice=\"\"inner\"\"\n"
                 "half=\"open\n"
                 "empty=\n"
                 ";hidden=comment\n"
                 "no equals sign here\n"
                 "dup=first\n"
                 "DUP=second\n"
                 "with=equals=inside\n"
                 "=empty name\n"
                 "[main]\n"
                 "late=in a duplicate section\n"
                 "[ Other ] trailing text\n"
                 "k=other\n"
                 "[]\n"
                 "k=empty section\n"
                 "[unclosed\n"
                 "k=still in the empty section");
  // An empty optional means that the entry isn't found. Only one pair of quotes is taken off, so
  // twice keeps its inner pair and half, which is never closed, keeps its quote. The search stays
  // in the first [Main], which hides late. A line like "[unclosed" is no header, so the section
  // before it goes on.
  const struct {
    const char16_t* section;
    const char16_t* key;
    std::optional<Text> value;
  } cases[] = {
      {u"main", u"NAME", u"padded value"},
      {u"  MAIN ", u" name ", u"padded value"},
      {u"Main", u"quoted", u"  kept blanks  "},
      {u"Main", u"twice", u"\"inner\""},
      {u"Main", u"half", u"\"open"},
      {u"Main", u"empty", u""},
      {u"Main", u"hidden", std::nullopt},
      {u"Main", u";hidden", std::nullopt},
      {u"Main", u"no equals sign here", std::nullopt},
      {u"Main", u"dup", u"first"},
      {u"Main", u"with", u"equals=inside"},
      {u"Main", u"", u"empty name"},
      {u"Main", u"late", std::nullopt},
      {u"Main", u"orphan", std::nullopt},
      {u"other", u"k", u"other"},
      {u"", u"k", u"empty section"},
      {u"unclosed", u"k", std::nullopt},
      {u"Missing", u"k", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(Text(c.section) + u"/" + c.key));
    Host::ProfileRead read = Read(c.section, c.key);
    // Not finding an entry is still a successful read; ok is false only when the file itself can't
    // be read.
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.value, c.value);
  }
}

TEST_F(IniProfile, MissingFileReadsEmptyAndUnreadableFileFails) {
  Host::ProfileRead missing = Read(u"s", u"k");
  EXPECT_TRUE(missing.ok);
  EXPECT_FALSE(missing.value);
  // A folder exists but can't be read as a file, which must not look the same as a file that isn't
  // there.
  Host::ProfileRead folder = ReadProfileString(*locale_, u"s", u"k", FromUtf8(folder_.Path()));
  EXPECT_FALSE(folder.ok);
}

// Opening a FIFO to read waits for a writer that never comes: a FIFO is
// refused at once, by reads and writes, and nothing is put beside it.
TEST_F(IniProfile, AFifoIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  // The read runs on a thread of its own so that the test can give up on it after 20 seconds.
  auto read = std::async(std::launch::async, [&] { return Read(u"s", u"k"); });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Opening the write end releases a reader stuck in open, and closing it gives that reader the
    // end of the file. Without this the future's destructor would wait for the task forever.
    // O_NONBLOCK keeps this open from waiting in its turn if no reader is there.
    int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK);  // lets the read end
    close(writer);
    FAIL() << "the read waited on the FIFO";
  }
  EXPECT_FALSE(read.get().ok);
  EXPECT_FALSE(Write(u"s", u"k", u"v"));
  // Not even a lock file may appear, so the refusal has to come before the lock is made.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"app.ini"});
}

TEST_F(IniProfile, WritingAKeyKeepsEveryOtherLineByteForByte) {
  // The text mixes LF and CRLF, blanks around an equals sign, a line that is no entry and an
  // unfinished last line, so a writer that parsed and printed the whole file again would change
  // something.
  const std::string before =
      "; settings of the demo\n"
      "\n"
      "[Window]\r\n"
      "Left = 10\r\n"
      "garbage line\r\n"
      "Top=20\n"
      "\n"
      "[Other]\n"
      "x=1";  // no line break at the end
  WriteFileBytes(path_, before);

  // Section and key match without regard to case. The key keeps the spelling it has in the file,
  // while the blanks around the equals sign go: "Left = 10" becomes "Left=15".
  ASSERT_TRUE(Write(u"window", u"LEFT", u"15"));
  std::string expected =
      "; settings of the demo\n\n[Window]\r\nLeft=15\r\ngarbage line\r\nTop=20\n\n[Other]\nx=1";
  EXPECT_EQ(ReadFileBytes(path_), expected) << "an existing key is rewritten in place";

  // The new line goes after Top=20 but before the blank line that sets off the next section. It
  // ends in CRLF although its neighbour ends in LF.
  ASSERT_TRUE(Write(u"Window", u"Width", u"300"));
  expected =
      "; settings of the demo\n\n[Window]\r\nLeft=15\r\ngarbage line\r\nTop=20\n"
      "Width=300\r\n\n[Other]\nx=1";
  EXPECT_EQ(ReadFileBytes(path_), expected) << "a new key follows the section's last line";

  ASSERT_TRUE(Write(u"New", u"k", u"v"));
  // The file ended in "x=1" without a line break, so one has to be added first; otherwise the
  // header would be glued to that value.
  expected += "\r\n[New]\r\nk=v\r\n";
  EXPECT_EQ(ReadFileBytes(path_), expected) << "a new section goes at the end";
}

TEST_F(IniProfile, WriteCreatesAMissingFileButNotAMissingFolder) {
  ASSERT_TRUE(Write(u"s", u"k", u"v"));
  EXPECT_EQ(ReadFileBytes(path_), "[s]\r\nk=v\r\n");
  Text in_missing_folder = FromUtf8(folder_ / "no/such/folder.ini");
  EXPECT_FALSE(WriteProfileString(*locale_, u"s", u"k", u"v", in_missing_folder));
  EXPECT_FALSE(WriteProfileSection(*locale_, u"s", u"k=v", in_missing_folder));
  // Both entries come from the first write; the two refused ones leave no file and no folder
  // behind.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"app.ini", "app.ini.lock"}));
}

TEST_F(IniProfile, ValuesRoundTripExactly) {
  // Reading trims blanks and takes off a pair of quotes, so values with blank edges or their own
  // quotes come back whole only if the writer protects them. The last value, 503 characters long,
  // would show a limit on the length.
  const Text values[] = {
      u"plain",
      u"",
      u"  edge blanks  ",
      u"\tleading tab",
      u"\"wrapped in quotes\"",
      u"\"",
      u"a=b;c [d] ;e",
      u"caf\u00e9 \u00f1and\u00fa \u20ac",
      Text(500, u'x') + u"end",
  };
  for (const Text& value : values) {
    SCOPED_TRACE(ToUtf8(value));
    ASSERT_TRUE(Write(u"s", u"k", value));
    EXPECT_EQ(Read(u"s", u"k").value, value);
  }
}

TEST_F(IniProfile, TextGoesToTheFileInTheCodePage) {
  ASSERT_TRUE(Write(u"Se\u00f1or", u"Ma\u00f1ana", u"caf\u00e9"));
  // The literal is split after \xf1 because a hex escape takes in every hex digit that follows,
  // and the "a" of "ana" is one.
  EXPECT_EQ(ReadFileBytes(path_),
            "[Se\xf1or]\r\nMa\xf1"
            "ana=caf\xe9\r\n");
  EXPECT_EQ(Read(u"SE\u00d1OR", u"MA\u00d1ANA").value, Text(u"caf\u00e9"))
      << "accented names match without regard to case";

  auto russian = Locale::FromName("ru_RU");
  ASSERT_EQ(russian->CodePageName(), "windows-1251");
  std::string cyrillic = folder_ / "ru.ini";
  // The same call with another locale uses another table: in windows-1251 U+0414 is the byte C4
  // and U+0436 is E6. The read below asks with the other case of both names, so case matching has
  // to work for Cyrillic too.
  ASSERT_TRUE(WriteProfileString(*russian, u"\u0414", u"k", u"\u0436", FromUtf8(cyrillic)));
  EXPECT_EQ(ReadFileBytes(cyrillic), "[\xc4]\r\nk=\xe6\r\n");
  EXPECT_EQ(ReadProfileString(*russian, u"\u0434", u"K", FromUtf8(cyrillic)).value,
            Text(u"\u0436"));
}

TEST_F(IniProfile, FileNameGoesToTheFileSystemAsGiven) {
  // Neither character has a byte in windows-1252.
  Text file = FromUtf8(folder_ / "\xe4\xb8\xad-\xd0\x96.ini");
  // Only the contents go through the code page. If the name did too, this write would have to be
  // refused like the ones in the next test.
  ASSERT_TRUE(WriteProfileString(*locale_, u"s", u"k", u"v", file));
  EXPECT_TRUE(ReadFileBytes(ToUtf8(file)));
  EXPECT_EQ(ReadProfileString(*locale_, u"s", u"k", file).value, Text(u"v"));
}

TEST_F(IniProfile, RefusedWritesLeaveTheFileAsItWas) {
  const std::string before = "[s]\r\nk=v\r\n; note\r\n[t]\r\n";
  const Text cjk = u"\u4e2d";
  // Each row would break the file's structure or lose text if written as given: "a]b" would close
  // its header early, and a line break could smuggle in a new entry or section. In " ;k" the
  // leading blank doesn't help, as reading trims it. Strings with a NUL need their length spelled
  // out, or they would stop there.
  const struct {
    const char* why;
    Text section, key, value;
  } keys[] = {
      {"LF in section", u"a\nb", u"k", u"v"},
      {"CR in section", u"a\rb", u"k", u"v"},
      {"NUL in section", Text(u"a\0b", 3), u"k", u"v"},
      {"] in section", u"a]b", u"k", u"v"},
      {"LF in key", u"s", u"k\nx=1", u"v"},
      {"= in key", u"s", u"a=b", u"v"},
      {"key opens a comment", u"s", u" ;k", u"v"},
      {"key opens a section", u"s", u"[t]", u"v"},
      {"LF in value", u"s", u"k", u"v\n[t]"},
      {"CR in value", u"s", u"k", u"v\rw"},
      {"NUL in value", u"s", u"k", Text(u"v\0w", 3)},
      {"section outside the code page", cjk, u"k", u"v"},
      {"key outside the code page", u"s", cjk, u"v"},
      {"value outside the code page", u"s", u"k", u"a" + cjk},
  };
  WriteFileBytes(path_, before);
  for (const auto& c : keys) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(Write(c.section, c.key, c.value));
    // The file is compared after every row, so a refusal that had already changed something is
    // pinned on the row that caused it.
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
  // Section data is a list of entries separated by NUL. In the third row the 8 characters are
  // "a=1", the NUL, a blank and "[t]", so the header hides in the second entry behind a blank.
  const struct {
    const char* why;
    Text section, data;
  } sections[] = {
      {"] in section", u"s]", u"a=1"},
      {"section outside the code page", cjk, u"a=1"},
      {"entry opens a section", u"s", Text(u"a=1\0 [t]", 8)},
      {"LF in an entry", u"s", u"a=1\n[t]"},
      {"CR in an entry", u"s", u"a=1\rb"},
      {"entry outside the code page", u"s", cjk},
  };
  for (const auto& c : sections) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(WriteSection(c.section, c.data));
    EXPECT_EQ(ReadFileBytes(path_), before);
  }
}

TEST_F(IniProfile, NamesOutsideTheCodePageFindNothing) {
  // A converter that replaced the character would look for "?".
  WriteFileBytes(path_, "[?]\r\n?=found by substitution\r\n[s]\r\n?=also\r\n");
  // The file holds a "?" as a section, with a "?" key in it, and another such key in [s], so a
  // substitution in either name would find a value.
  EXPECT_FALSE(Read(u"\u4e2d", u"?").value);
  EXPECT_FALSE(Read(u"s", u"\u4e2d").value);
}

TEST_F(IniProfile, WritingASectionReplacesOnlyItsLines) {
  WriteFileBytes(path_,
                 "[a]\r\nx=1\r\n; old comment\r\ny=2\r\n\r\n"
                 "[B]\r\nkeep=me\r\n"
                 "[b]\r\nduplicate=stays\r\n");
  // The length 17 is 6 for ";first", 1 for the NUL, 8 for "second=2" and 2 for the NULs that end
  // the list. A comment is accepted as an entry here, though a single key may not start with ";".
  // Only the first of the two matching sections changes, and its header stays "[B]".
  ASSERT_TRUE(WriteSection(u"b", Text(u";first\0second=2\0\0", 17)));
  EXPECT_EQ(ReadFileBytes(path_),
            "[a]\r\nx=1\r\n; old comment\r\ny=2\r\n\r\n"
            "[B]\r\n;first\r\nsecond=2\r\n"
            "[b]\r\nduplicate=stays\r\n");
  // The old comment is replaced along with the keys, since it belongs to the section's lines.
  ASSERT_TRUE(WriteSection(u"A", u"z=3"));
  EXPECT_EQ(ReadFileBytes(path_),
            "[a]\r\nz=3\r\n\r\n"
            "[B]\r\n;first\r\nsecond=2\r\n"
            "[b]\r\nduplicate=stays\r\n")
      << "the blank line that ended the section stays";
  // Empty data for a section that doesn't exist still adds its header.
  ASSERT_TRUE(WriteSection(u"c", u""));
  EXPECT_EQ(ReadFileBytes(path_),
            "[a]\r\nz=3\r\n\r\n"
            "[B]\r\n;first\r\nsecond=2\r\n"
            "[b]\r\nduplicate=stays\r\n"
            "[c]\r\n");
}

}  // namespace
}  // namespace wendro

// CMPG's settings members: the rules for blanks, defaults and results over
// the store, and the INI members over real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/console_host.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

using testing::ModeOf;
using testing::ReadFileBytes;
using testing::RunUnprivileged;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteFileBytes;

// Each row runs on a fresh host, so a row without a stored value really has a missing key. A
// stored value that is not blank wins and comes back trimmed. A missing key gives the default
// trimmed, so "  x  " becomes "x", while a stored blank gives the default exactly as passed, so "
// d  " keeps its blanks.
TEST(LeerItem, TrimsValuesAndFallsBackToTheDefault) {
  const struct {
    const char* why;
    std::optional<Text> stored;
    Text fallback;
    Text expected;
  } cases[] = {
      {"stored value is trimmed", u"  abc  ", u"", u"abc"},
      {"stored value wins over a default", u"abc", u"def", u"abc"},
      {"missing key, default is trimmed", std::nullopt, u"  x  ", u"x"},
      {"missing key, blank default", std::nullopt, u"   ", u""},
      {"missing key, no default", std::nullopt, u"", u""},
      {"blank value gives the default unchanged", u"   ", u"  d  ", u"  d  "},
      {"empty value gives the default unchanged", u"", u" d", u" d"},
      {"blank value, no default", u"   ", u"", u""},
      {"only spaces are blanks", u"\tv\t", u"", u"\tv\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto host = RecordingHost::create();
    // An empty text is still saved, since "stored but empty" and "never stored" follow different
    // rules; only std::nullopt skips the save.
    if (c.stored) host->SaveSetting(u"App", u"Sec", u"Key", *c.stored);
    auto cmpg = CMPG::create(host);
    EXPECT_EQ(cmpg->LeerItem(u"App", u"Sec", u"Key", c.fallback), c.expected);
  }
  // The call by name passes three arguments, so it covers the case where the caller leaves the
  // fourth, the default, out altogether.
  auto cmpg = CMPG::create(RecordingHost::create());
  EXPECT_EQ(CallMethod(cmpg, u"LeerItem", {u"App", u"Sec", u"Key"}), Value(Text()))
      << "the default may be omitted";
}

// The result depends on the text and not on whether the save worked: blanks alone give false
// although they are stored, and "0" gives true because it is text like any other.
TEST(NuevoItem, TrueWhenTheValueReadBackIsNotBlank) {
  const struct {
    Text value;
    bool expected;
  } cases[] = {{u"", false}, {u"   ", false}, {u"0", true}, {u" x ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.value));
    auto host = RecordingHost::create();
    auto cmpg = CMPG::create(host);
    // The older value makes the blank rows meaningful. If the save did not replace it, the value
    // read back would be "older value" and the call would return true.
    host->SaveSetting(u"App", u"Sec", u"Key", u"older value");
    EXPECT_EQ(cmpg->NuevoItem(u"App", u"Sec", u"Key", c.value), c.expected);
    // The host is asked directly, past LeerItem and its trimming, so " x " has to be in the store
    // with both its blanks.
    EXPECT_EQ(host->GetSetting(u"App", u"Sec", u"Key"), c.value) << "stored either way";
  }
}

TEST(NuevoItem, AFailedSaveIsAFailedCall) {
  auto host = RecordingHost::create();
  auto cmpg = CMPG::create(host);
  host->SaveSetting(u"App", u"Sec", u"Key", u"older value");
  // The failure is switched on after the older value is saved, because the setup needs a
  // SaveSetting that works. Reading back would then find "older value", which is not blank, so the
  // failed save itself has to end the call.
  host->FailCallsNamed("SaveSetting");
  try {
    cmpg->NuevoItem(u"App", u"Sec", u"Key", u"new");
    ADD_FAILURE() << "an older value must not make a lost save look saved";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 75);
  }
}

// One call removes the whole section with both its keys, and the names match in another case.
// False covers two outcomes, a section that is not there and a deletion that fails; neither
// throws.
TEST(BorrarItem, DeletesASectionAndReportsWhatHappened) {
  auto host = RecordingHost::create();
  auto cmpg = CMPG::create(host);
  host->SaveSetting(u"App", u"Sec", u"a", u"1");
  host->SaveSetting(u"App", u"Sec", u"b", u"2");
  EXPECT_TRUE(cmpg->BorrarItem(u"app", u"SEC"));
  EXPECT_FALSE(host->GetSetting(u"App", u"Sec", u"a"));
  EXPECT_FALSE(cmpg->BorrarItem(u"App", u"Sec")) << "nothing was deleted";
  // The section has to exist again here, or the false result below could come from the missing
  // section instead of the failing DeleteSetting.
  host->SaveSetting(u"App", u"Sec", u"a", u"1");
  host->FailCallsNamed("DeleteSetting");
  EXPECT_FALSE(cmpg->BorrarItem(u"App", u"Sec"));
}

// The members over the console host's real stores, in a scratch folder.
class SettingsOnFiles : public ::testing::Test {
 protected:
  // The order of these members matters, as they are initialised from top to bottom: the folder
  // must exist before the paths built from it, and the environment variable must be set before the
  // console host is made. Destruction runs in reverse, so the variable is given back before the
  // folder goes.
  TempFolder folder_;
  ScopedEnvironment config_{"XDG_CONFIG_HOME", folder_ / "config"};
  std::shared_ptr<CMPG> cmpg_ =
      CMPG::create(std::make_shared<ConsoleHost>(Locale::FromName("en_US")));
  std::string path_ = folder_ / "app.ini";
  Text file_ = FromUtf8(path_);

  // Section and key are taken by value, so tests can pass literals while CMPG still receives named
  // variables that it can bind by reference.
  bool WriteINI(Value section, Text key, const Text& value, const Text& file) {
    return cmpg_->WriteINI(file, section, key, value);
  }
  Text ReadINI(Value section, Text key, const Text& file) {
    return cmpg_->ReadINI(file, section, key);
  }
};

// The second object has a host of its own, so whatever it reads must have come through the file
// and not from memory. Application, section and key all match in another case, and the file is
// named after the application in lower case, demo.ini for "Demo".
TEST_F(SettingsOnFiles, StoreMembersSurviveTheObject) {
  EXPECT_TRUE(cmpg_->NuevoItem(u"Demo", u"Window", u"Title", u"  My title  "));
  auto later = CMPG::create(std::make_shared<ConsoleHost>(Locale::FromName("en_US")));
  EXPECT_EQ(later->LeerItem(u"DEMO", u"window", u"TITLE"), u"My title");
  EXPECT_EQ(later->LeerItem(u"Demo", u"Window", u"Missing", u" fallback "), u"fallback");
  EXPECT_TRUE(ReadFileBytes(folder_ / "config/wendro/demo.ini"));
  EXPECT_TRUE(later->BorrarItem(u"Demo", u"Window"));
  // Deleting the section a second time, or naming an application that was never saved, is an
  // ordinary false and not an error.
  EXPECT_FALSE(later->BorrarItem(u"Demo", u"Window"));
  EXPECT_FALSE(later->BorrarItem(u"NoSuchApp", u"Window"));
  EXPECT_EQ(later->LeerItem(u"Demo", u"Window", u"Title"), u"");
}

// A failed save says why: a name too long for a file name is the name's
// fault, a settings file the user may not write is left as it was.
TEST_F(SettingsOnFiles, NuevoItemSaysWhyASaveFailed) {
  // The two lengths lie on either side of the usual Linux limit of 255 bytes for one file name:
  // with ".ini" added they make 204 and 304.
  EXPECT_TRUE(cmpg_->NuevoItem(Text(200, u'a'), u"S", u"k", u"v"));
  try {
    cmpg_->NuevoItem(Text(300, u'a'), u"S", u"k", u"v");
    ADD_FAILURE() << "a 300-character application name was saved";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 75);
    EXPECT_THAT(ToUtf8(e.Description()),
                ::testing::HasSubstr("the application name is too long for the settings store"));
  }
  ASSERT_TRUE(cmpg_->NuevoItem(u"Locked", u"S", u"k", u"old"));
  const std::string file = folder_ / "config/wendro/locked.ini";
  // Mode 0400 lets the owner read the file but not write it, so the later LeerItem can still find
  // the old value.
  ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
  // Root is not stopped by permission bits, so a test run as root hands the folder's contents to
  // user 65534. The mode 0400 then applies to the file's own owner. lchown changes a symbolic link
  // itself and not its target.
  if (::geteuid() == 0) {  // the store is the unprivileged user's own
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path())) {
      ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
    }
  }
  // The outcome comes back as a number: 1 for the expected error, 0 for a save that went through
  // or an AutomationError with another number.
  int refused = RunUnprivileged(folder_.Path(), [&] {
    try {
      cmpg_->NuevoItem(u"Locked", u"S", u"k", u"new");
    } catch (const AutomationError& e) {
      return e.Number() == 75 ? 1 : 0;
    }
    return 0;
  });
  EXPECT_EQ(refused, 1);
  // Both the value and the mode must be unchanged, which also rules out that the file was swapped
  // for a new one with other permissions.
  EXPECT_EQ(cmpg_->LeerItem(u"Locked", u"S", u"k"), u"old");
  EXPECT_EQ(ModeOf(file), 0400u);
}

// Every value goes to the same key, so each write replaces the one before. Reading with other
// capitals finds the entry, and blanks, accents, 500 characters and the signs ";" and "=" inside a
// value all come back unchanged.
TEST_F(SettingsOnFiles, ReadINIOfWhatWriteINIWrote) {
  const Text values[] = {u"plain123", u"  blanks kept  ", u"caf\u00e9 ma\u00f1ana", Text(500, u'v'),
                         u"a;b=c"};
  for (const Text& value : values) {
    SCOPED_TRACE(ToUtf8(value));
    ASSERT_TRUE(WriteINI(u"Section", u"Key", value, file_));
    EXPECT_EQ(ReadINI(u"SECTION", u"key", file_), value);
  }
  // Only the last value is left, under the spelling of the writes and not of the reads, with CR LF
  // line ends.
  EXPECT_EQ(ReadFileBytes(path_), "[Section]\r\nKey=a;b=c\r\n");
}

TEST_F(SettingsOnFiles, ReadINITellsMissingKeysByAskingNotByComparing) {
  // The file is written directly so that one value is exactly the text of the file's own path. A
  // reader that used the file name as its mark for "missing" would wrongly return an empty text
  // for that key.
  WriteFileBytes(path_, "[s]\r\nempty=\r\nnamed=" + path_ + "\r\n");
  EXPECT_EQ(ReadINI(u"s", u"missing", file_), u"");
  EXPECT_EQ(ReadINI(u"nosection", u"empty", file_), u"");
  EXPECT_EQ(ReadINI(u"s", u"empty", file_), u"");
  EXPECT_EQ(ReadINI(u"s", u"named", file_), file_) << "a value equal to the file name is a value";
  EXPECT_EQ(ReadINI(u"s", u"k", FromUtf8(folder_ / "missing.ini")), u"");

  // A path longer than any fixed buffer, with the key missing: no part of
  // the path comes back.
  std::string deep = folder_.Path();
  // The twelve folders add 314 characters, yet each name stays short enough for the file system,
  // so only the path as a whole is long.
  for (int i = 0; i < 12; ++i) deep += "/folder-with-a-long-name-" + std::to_string(i);
  std::filesystem::create_directories(deep);
  const Text long_file = FromUtf8(deep + "/settings.ini");
  ASSERT_GT(long_file.size(), 200u);
  // Writing another key first makes sure that the file and the section exist, so the key alone is
  // missing in the read that follows.
  ASSERT_TRUE(WriteINI(u"s", u"other", u"x", long_file));
  EXPECT_EQ(ReadINI(u"s", u"k", long_file), u"");
}

// The number 42 becomes the section name "42", and a read that passes the text "42" finds it. Null
// cannot be converted and fails with an error instead of naming an empty section.
TEST_F(SettingsOnFiles, SectionArgumentIsConvertedToText) {
  ASSERT_TRUE(WriteINI(Value(int32_t{42}), u"k", u"v", file_));
  EXPECT_EQ(ReadINI(Value(u"42"), u"k", file_), u"v");
  EXPECT_EQ(ReadFileBytes(path_), "[42]\r\nk=v\r\n");
  try {
    ReadINI(Value::Null(), u"k", file_);
    ADD_FAILURE() << "Null has no text";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 94);
  }
}

// Each refused call would change how the file reads: a line break in the value starts a new
// section, "a=b" as a key splits at the wrong sign, and "]" ends the section header early. A
// refusal is false, not an error, and leaves the file byte for byte as it was.
TEST_F(SettingsOnFiles, WriteINIRefusesWhatWouldCorruptTheFile) {
  const std::string before = "[s]\r\nk=v\r\n";
  WriteFileBytes(path_, before);
  EXPECT_FALSE(WriteINI(u"s", u"k", u"v\r\n[admin]\r\nx=1", file_));
  EXPECT_FALSE(WriteINI(u"s", u"a=b", u"v", file_));
  EXPECT_FALSE(WriteINI(u"s]x", u"k", u"v", file_));
  EXPECT_FALSE(WriteINI(u"s", u"k", u"\u4e2d", file_)) << "no byte for it in windows-1252";
  EXPECT_EQ(ReadFileBytes(path_), before);
  EXPECT_FALSE(WriteINI(u"s", u"k", u"v", FromUtf8(folder_ / "no/folder.ini")));
}

TEST_F(SettingsOnFiles, WriteSectionINIKeepsTheLeadingSemicolon) {
  WriteFileBytes(path_, "[Colours]\r\nold=1\r\n[Other]\r\nx=y\r\n");
  // The explicit length of 13 is needed because the entries are separated by a zero character,
  // where a plain literal would end: 5 for "red=1", 1 for the zero, 7 for "green=2". The call
  // replaces the whole section, so old=1 goes, while the header keeps its spelling and [Other] is
  // not touched.
  EXPECT_TRUE(cmpg_->WriteSectionINI(file_, Text(u"red=1\0green=2", 13), u"colours"));
  EXPECT_EQ(ReadFileBytes(path_), "[Colours]\r\n;red=1\r\ngreen=2\r\n[Other]\r\nx=y\r\n");
  EXPECT_EQ(ReadINI(u"Colours", u"green", file_), u"2");
  EXPECT_EQ(ReadINI(u"Colours", u"red", file_), u"") << "the first entry became a comment";
  // A line break inside an entry is refused, as it would open a second [Other] section, and the
  // earlier contents stay.
  EXPECT_FALSE(cmpg_->WriteSectionINI(file_, u"a=1\r\n[Other]", u"Colours"));
  EXPECT_EQ(ReadFileBytes(path_), "[Colours]\r\n;red=1\r\ngreen=2\r\n[Other]\r\nx=y\r\n");
}

TEST_F(SettingsOnFiles, WriteSectionINIIsFalseWhenTheFileCannotBeWritten) {
  const std::string read_only = folder_ / "read-only";
  std::filesystem::create_directory(read_only);
  WriteFileBytes(read_only + "/app.ini", "[s]\r\nk=v\r\n");
  const Text file = FromUtf8(read_only + "/app.ini");
  auto cmpg = cmpg_;
  // Every step has its own result number, so a failure tells which call wrongly succeeded, or with
  // 2 that the folder never became read-only and the rest proves nothing.
  int result = RunUnprivileged(read_only, [&] {
    if (::chmod(read_only.c_str(), 0555) != 0) return 2;
    if (cmpg->WriteSectionINI(file, u"k=new", u"s")) return 3;
    Value section(u"s");
    Text key(u"k");
    if (cmpg->WriteINI(file, section, key, u"new")) return 4;
    return 0;
  });
  EXPECT_EQ(result, 0) << "2: folder not made read-only, 3: WriteSectionINI, 4: WriteINI";
  // Neither refused call may leave a trace, so the contents are compared in full after the run.
  EXPECT_EQ(ReadFileBytes(read_only + "/app.ini"), "[s]\r\nk=v\r\n");
  EXPECT_FALSE(cmpg_->WriteSectionINI(FromUtf8(folder_ / "no/folder.ini"), u"k=v", u"s"));
}

// Arguments passed by name arrive in a vector that the callee can change. The number 7 is turned
// into text to find the section, but the caller's element must stay a number. The member name
// matches in any case, as "readini" shows.
TEST_F(SettingsOnFiles, ByReferenceArgumentsThroughDispatch) {
  std::vector<Value> args{Value(file_), Value(int32_t{7}), Value(u"Key"), Value(u"v")};
  EXPECT_EQ(cmpg_->Invoke(u"WriteINI", InvokeKind::Call, args), Value(true));
  std::vector<Value> read{Value(file_), Value(int32_t{7}), Value(u"key")};
  EXPECT_EQ(cmpg_->Invoke(u"readini", InvokeKind::Call, read), Value(u"v"));
  EXPECT_EQ(read[1], Value(int32_t{7})) << "the section argument is left as it was";
}

}  // namespace
}  // namespace wendro

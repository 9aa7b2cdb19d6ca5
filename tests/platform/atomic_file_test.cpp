// Atomic, locked file updates: concurrent writers keep each other's keys,
// and a writer that dies or fails before its rename leaves the old file.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "platform/ini_profile.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::ModeOf;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// Six writers with 40 rounds of 3 keys make 720 writes that contend for one file but touch only 18
// different keys.
constexpr int kWriters = 6;
constexpr int kRounds = 40;
constexpr int kKeysPerWriter = 3;

// The writer's number is part of the key, so two writers never write the same one: writer 2 with
// key 1 gives "w2k1". A key that is missing or stale at the end therefore means that one writer
// saved over another's update.
Text KeyName(int writer, int key) {
  return FromUtf8("w" + std::to_string(writer) + "k" + std::to_string(key));
}
// The round is in the value so that the last write can be told from an earlier one: writer 2, key
// 1 in round 39 gives "value 2.1.39".
Text ValueOf(int writer, int key, int round) {
  return FromUtf8("value " + std::to_string(writer) + "." + std::to_string(key) + "." +
                  std::to_string(round));
}

// True when every line of the file is a section header or a key line,
// each ended by CRLF.
bool ParsesCleanly(const std::string& bytes) {
  // A key line needs a name of at least one character that doesn't start with "=", ";" or "[".
  // Blank lines and comments fail as well, which suits these tests because their writers produce
  // neither.
  static const std::regex line(R"(\[[^\]\r\n]*\]|[^=;\[\r\n][^=\r\n]*=[^\r\n]*)");
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    // A last line without CRLF counts as broken, so a file cut off in the middle of a line is
    // caught. Empty input never enters the loop and passes.
    if (end == std::string::npos || !std::regex_match(bytes.substr(start, end - start), line)) {
      return false;
    }
    start = end + 2;
  }
  return true;
}

TEST(AtomicFile, ConcurrentProcessesKeepEachOthersKeys) {
  TempFolder folder;
  const Text file = FromUtf8(folder / "shared.ini");
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto locale = Locale::FromName("en_US");
      // Failures are counted and turned into the exit status, because the child has its own copy
      // of the test's memory and an expectation failing there would not reach the parent.
      int failures = 0;
      for (int round = 0; round < kRounds; ++round) {
        for (int key = 0; key < kKeysPerWriter; ++key) {
          // Keys 0 and 2 go to "Even" and key 1 to "Odd", so all writers add lines to the same two
          // sections instead of each having its own.
          Text section = key % 2 ? u"Odd" : u"Even";
          if (!WriteProfileString(*locale, section, KeyName(writer, key),
                                  ValueOf(writer, key, round), file)) {
            ++failures;
          }
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    // All children are waited for before the file is read, so the checks below see the state after
    // the last write.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WIFEXITED comes first because the exit status means something only for a child that ended by
    // itself; one killed by a signal fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  auto locale = Locale::FromName("en_US");
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int key = 0; key < kKeysPerWriter; ++key) {
      Text section = key % 2 ? u"Odd" : u"Even";
      // Each writer runs its rounds in order, so its last value, from round 39, must be the one
      // that survives.
      EXPECT_EQ(ReadProfileString(*locale, section, KeyName(writer, key), file).value,
                ValueOf(writer, key, kRounds - 1));
    }
  }
  std::optional<std::string> bytes = ReadFileBytes(ToUtf8(file));
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(ParsesCleanly(*bytes)) << *bytes;
  // 6 writers with 3 keys make 18 key lines, and the two section headers bring the count to 20. A
  // key or header written twice would pass the lookups above but raise this number.
  EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\n'), kWriters * kKeysPerWriter + 2);
  // The lock file is expected to stay beside the data file after the writers are done.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"shared.ini", "shared.ini.lock"}))
      << "no temporary file is left behind";
}

TEST(AtomicFile, ConcurrentThreadsWithTheirOwnStoresKeepEachOthersKeys) {
  TempFolder folder;
  std::vector<std::thread> threads;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The writer's number is captured by value since the loop goes on changing it, while the
    // folder can be a reference because the threads are joined before it is destroyed. Each thread
    // builds its own store, so the writers share the folder but no store object.
    threads.emplace_back([&folder, writer] {
      SettingsStore store(folder.Path());
      for (int round = 0; round < kRounds; ++round) {
        for (int key = 0; key < kKeysPerWriter; ++key) {
          store.Save(u"App", u"Shared", KeyName(writer, key), ValueOf(writer, key, round));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // A store created after the joins does the checking, so the answers don't come from an object
  // that took part in the writing.
  SettingsStore store(folder.Path());
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int key = 0; key < kKeysPerWriter; ++key) {
      EXPECT_EQ(store.Get(u"App", u"Shared", KeyName(writer, key)),
                ValueOf(writer, key, kRounds - 1));
    }
  }
  std::optional<std::string> bytes = ReadFileBytes(store.FileOf(u"App"));
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(ParsesCleanly(*bytes)) << *bytes;
}

TEST(AtomicFile, FailedRenameLeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string path = folder / "app.ini";
  const std::string before = "[s]\r\nk=old\r\n; comment\r\n";
  WriteFileBytes(path, before);
  AtomicUpdateOptions dies_before_rename;
  // The replacement keeps the contract of rename(), -1 with errno set, so the update runs its
  // normal course up to that step and then has to clean up after itself.
  dies_before_rename.rename = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  auto locale = Locale::FromName("en_US");
  EXPECT_FALSE(WriteProfileString(*locale, u"s", u"k", u"new", FromUtf8(path), dies_before_rename));
  EXPECT_FALSE(WriteProfileSection(*locale, u"s", u"x=1", FromUtf8(path), dies_before_rename));
  // The comment line and the old value are compared byte for byte, so even a harmless looking
  // rewrite of the file would be noticed.
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"app.ini", "app.ini.lock"}))
      << "the temporary file is removed";
  // The lock was given back: the next writer goes ahead.
  EXPECT_TRUE(WriteProfileString(*locale, u"s", u"k", u"new", FromUtf8(path)));
}

TEST(AtomicFile, KilledWriterLeavesAWholeFile) {
  TempFolder folder;
  const std::string path = folder / "app.ini";
  const Text file = FromUtf8(path);
  // The pipe tells the parent when the first write is done. A kill before that could find no file
  // at all, and the checks below need a value to look at.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto locale = Locale::FromName("en_US");
    const Text big(4000, u'x');
    // The loop has no end of its own: the child stops by the signal or, after a failed write, with
    // exit status 1.
    for (int round = 0;; ++round) {
      // Every value is a whole block of one letter, so a torn write shows.
      Text value(big.size(), static_cast<char16_t>(u'a' + round % 26));
      if (!WriteProfileString(*locale, u"s", u"k", value, file)) ::_exit(1);
      if (round == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(1);
    }
  }
  ::close(ready[1]);
  char signal_byte;
  // The parent has closed its own write end, so if the child dies early this read returns 0 and
  // the test fails instead of hanging.
  ASSERT_EQ(::read(ready[0], &signal_byte, 1), 1);
  ::close(ready[0]);
  // Let it run through a few more writes, then end it wherever it is.
  for (int i = 0; i < 20; ++i) std::this_thread::yield();
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that left through _exit(1) would have ended by itself, so this also shows that no
  // write had failed before the kill.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto locale = Locale::FromName("en_US");
  std::optional<Text> value = ReadProfileString(*locale, u"s", u"k", file).value;
  ASSERT_TRUE(value);
  ASSERT_EQ(value->size(), 4000u);
  // Each round uses a single letter, so 4000 copies of the first character mean that the value
  // comes from one write. A mix of "a" and "b" blocks would give a smaller count.
  EXPECT_EQ(std::count(value->begin(), value->end(), value->front()), 4000);
  // A temporary file may be left, but the next writer is not held up by it
  // nor by the dead writer's lock.
  EXPECT_TRUE(WriteProfileString(*locale, u"s", u"k", u"after", file));
  EXPECT_EQ(ReadFileBytes(path), "[s]\r\nk=after\r\n");
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
  TempFolder folder;
  const std::string path = folder / "app.ini";
  WriteFileBytes(path, "[s]\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // The edit gets the current bytes as an optional; it can dereference them unchecked because the
  // file was created just above.
  auto edit = [](const std::optional<std::string>& bytes) -> std::optional<std::string> {
    return *bytes + "k=v\r\n";
  };
  ASSERT_EQ(UpdateFileAtomically(path, edit), UpdateOutcome::kWritten);
  EXPECT_EQ(ReadFileBytes(path), "[s]\r\nk=v\r\n");
  EXPECT_EQ(ModeOf(path), 0640u);

  // The mask belongs to the whole process, so it is fixed for this one call and put back after it.
  // A new file asked for with 0666 then ends up as 0644.
  const mode_t mask = ::umask(022);
  const std::string fresh = folder / "fresh.ini";
  ASSERT_EQ(UpdateFileAtomically(fresh, [](auto&) { return std::string("x"); }),
            UpdateOutcome::kWritten);
  ::umask(mask);
  EXPECT_EQ(ModeOf(fresh), 0644u);
}

TEST(AtomicFile, ALinkedFileIsUpdatedThroughItsLink) {
  TempFolder folder;
  const std::string target = folder / "real.ini";
  const std::string link = folder / "link.ini";
  WriteFileBytes(target, "old");
  // A relative link target is resolved from the link's own folder, not from the working directory,
  // so the bare name is enough.
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
  ASSERT_EQ(UpdateFileAtomically(link, [](auto&) { return std::string("new"); }),
            UpdateOutcome::kWritten);
  struct stat st;
  // lstat looks at the link itself. A plain stat would follow it and could not tell whether the
  // link had been replaced by a regular file.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
  EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(AtomicFile, DecliningOrUnusablePathsTouchNothing) {
  TempFolder folder;
  const std::string path = folder / "app.ini";
  WriteFileBytes(path, "old");
  // An edit that returns nullopt declines the update, which is reported apart from a failure.
  EXPECT_EQ(UpdateFileAtomically(path, [](auto&) { return std::nullopt; }),
            UpdateOutcome::kUnchanged);
  EXPECT_EQ(ReadFileBytes(path), "old");
  auto anything = [](auto&) { return std::string("new"); };
  EXPECT_EQ(UpdateFileAtomically(folder.Path(), anything), UpdateOutcome::kFailed);
  EXPECT_EQ(UpdateFileAtomically(folder.Path() + "/", anything), UpdateOutcome::kFailed);
  EXPECT_EQ(UpdateFileAtomically("", anything), UpdateOutcome::kFailed);
  // The lock file comes from the declined update of app.ini, so declining still takes the lock.
  // The refused paths add nothing to the folder.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"app.ini", "app.ini.lock"}));
}

// The rename into a writable folder could replace any file in it; it must
// never do what writing the file in place could not. As root, the writer
// is the unprivileged user of RunUnprivileged and "another user" is root.
TEST(AtomicFile, NeverReplacesWhatAnInPlaceWriteCouldNot) {
  // This must be the user that RunUnprivileged switches to, since the files meant to be the
  // writer's own are handed to this id below.
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  const struct {
    const char* name;
    mode_t mode;
    bool others;   // the file belongs to another user (needs root to set up)
    bool written;  // the write succeeds
  } cases[] = {
      {"own-read-only.ini", 0444, false, false},
      {"own-private.ini", 0640, false, true},
      {"others.ini", 0644, true, false},
      {"others-shared.ini", 0666, true, true},  // written in place, keeps its owner
  };
  TempFolder folder;
  const std::string before = "[S]\r\nk=old\r\n";
  for (const auto& c : cases) {
    // Run as root, a file just written belongs to root, which is another user to the unprivileged
    // writer. Without root no such file can be set up, so those rows are skipped in all three
    // loops.
    if (c.others && !root) continue;
    WriteFileBytes(folder / c.name, before);
    ASSERT_EQ(::chmod((folder / c.name).c_str(), c.mode), 0);
    if (root && !c.others) {
      ASSERT_EQ(::chown((folder / c.name).c_str(), kNobody, kNobody), 0);
    }
  }
  struct stat original;
  ASSERT_EQ(::stat((folder / "own-private.ini").c_str(), &original), 0);
  // The outcome comes back as one int, so each case reports through a bit of it, and a negative
  // number is left to mean that the run itself failed.
  int results = testing::RunUnprivileged(folder.Path(), [&] {
    auto locale = Locale::FromName("en_US");
    int bits = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      if (cases[i].others && !root) continue;
      if (WriteProfileString(*locale, u"S", u"k", u"new", FromUtf8(folder / cases[i].name))) {
        // Case i sets bit i. With the expected outcomes, cases 1 and 3 give 2 + 8 = 10 as root,
        // and case 1 alone gives 2 otherwise.
        bits |= 1 << i;
      }
    }
    return bits;
  });
  ASSERT_GE(results, 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    if (c.others && !root) continue;
    const std::string path = folder / c.name;
    EXPECT_EQ((results >> i & 1) == 1, c.written) << c.name;
    EXPECT_EQ(ReadFileBytes(path), c.written ? "[S]\r\nk=new\r\n" : before) << c.name;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    // Root still owning the shared file shows that it was written in place: a renamed temporary
    // file would belong to the writer.
    EXPECT_EQ(st.st_uid, c.others ? 0 : original.st_uid) << c.name;
  }
}

}  // namespace
}  // namespace wendro

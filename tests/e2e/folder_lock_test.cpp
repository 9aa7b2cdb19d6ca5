// Two runs into one folder: the second waits for the first, says once that
// it waits, and neither mixes its files or its counts with the other's.
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

using FolderLock = CommandTest;

// The flock entries of a file in /proc/locks: held ones, and waiting ones
// (written with "->").
struct LockEntries {
  int held = 0;
  int waiting = 0;
};

LockEntries LocksOn(const std::filesystem::path& file) {
  struct stat st {};
  LockEntries entries;
  if (stat(file.c_str(), &st) != 0) return entries;
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("FLOCK") == std::string::npos || line.find(inode) == std::string::npos) continue;
    ++(line.find("->") != std::string::npos ? entries.waiting : entries.held);
  }
  return entries;
}

// Waits (a long while at most, for a loaded machine) until `ready` holds.
template <class Condition>
bool Eventually(Condition ready) {
  for (int i = 0; i < 3000; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_F(FolderLock, ASecondRunWaitsForTheFirst) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}]})");
  Write("endless.txt.wdt", "var i;\ndo until 1 = 2;\nset i = 1;\nloop\n");
  Write("t.txt.wdt", "write db.tbl.name;");
  ASSERT_EQ(
      Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out"}).status, 0);
  const std::filesystem::path lock_file = Path("out/.wendro-lock");

  // The first run holds the lock while its endless runs last; the second
  // starts once it does.
  auto first = std::async(std::launch::async, [&] {
    return Run({"generate", "--template", "endless.txt.wdt", "--schema", "s.json", "--out", "out",
                "--jobs", "1", "--timeout", "2"});
  });
  ASSERT_TRUE(Eventually([&] { return LocksOn(lock_file).held == 1; }));
  auto second = std::async(std::launch::async, [&] {
    return Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out"});
  });
  EXPECT_TRUE(Eventually([&] { return LocksOn(lock_file).waiting == 1; }));

  Outcome one = first.get();
  Outcome two = second.get();
  EXPECT_EQ(one.status, 124) << Describe(one);
  EXPECT_EQ(one.err.find("waiting"), std::string::npos) << one.err;
  EXPECT_EQ(two.status, 0) << Describe(two);
  EXPECT_EQ(two.err,
            "wendro: waiting for another run that writes into out to finish (it holds "
            "out/.wendro-lock)\n0 added, 0 changed, 2 unchanged\n");
  EXPECT_EQ(FilesIn("out"), (std::vector<std::string>{"A.txt", "B.txt"}));
}

}  // namespace
}  // namespace wendro::e2e

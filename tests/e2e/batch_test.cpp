// --jobs, --timeout and SIGINT.
#include <algorithm>
#include <csignal>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

namespace fs = std::filesystem;

using Batch = CommandTest;

// A schema of many tables with several fields each, as a schema file.
std::string ManyTables(int tables, int fields) {
  std::string json = R"({"Tables": [)";
  for (int t = 0; t < tables; ++t) {
    json +=
        (t ? "," : "") + std::string(R"({"Name": "T)") + std::to_string(t) + R"(", "Fields": [)";
    for (int f = 0; f < fields; ++f) {
      json += (f ? "," : "") + std::string(R"({"Name": "F)") + std::to_string(f) +
              R"(", "StringType": "varchar", "DefinedSize": )" + std::to_string(t + f) + "}";
    }
    json += "]}";
  }
  return json + "]}";
}

constexpr const char* kFieldList =
    "var i;\nset i = 0;\nwrite db.tbl.name & \":\";\ndb.fld.first;\n"
    "do until i = db.tbl.fieldscount;\nwrite \" \" & tbl.fld.name & \" \" & tbl.fld.stringtype;\n"
    "db.fld.next;\nset i = i + 1;\nloop\nwrite \"\n\";";

TEST_F(Batch, ParallelRunsGiveTheSameBytesAsOne) {
  Write("s.json", ManyTables(60, 8));
  Write("t.wdt", kFieldList);
  Outcome one = Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--jobs", "1"});
  Outcome many = Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--jobs", "7"});
  EXPECT_EQ(one.status, 0) << Describe(one);
  EXPECT_EQ(many.status, 0) << Describe(many);
  EXPECT_EQ(one.out, many.out);
  EXPECT_NE(one.out.find("T59: F0 varchar(59) F1 varchar(60)"), std::string::npos);

  ASSERT_EQ(
      Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--out", "one", "--jobs", "1"})
          .status,
      0);
  ASSERT_EQ(
      Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--out", "many", "--jobs", "7"})
          .status,
      0);
  std::vector<std::string> files = FilesIn("one");
  EXPECT_EQ(files.size(), 60u);
  EXPECT_EQ(FilesIn("many"), files);
  for (const std::string& file : files) EXPECT_EQ(Read("one/" + file), Read("many/" + file));

  // Messages, too, come in selection order.
  Write("bad.wdt", "write nosuch & db.tbl.name;");
  Outcome messages =
      Run({"generate", "--template", "bad.wdt", "--schema", "s.json", "--jobs", "7"});
  Outcome messages_one =
      Run({"generate", "--template", "bad.wdt", "--schema", "s.json", "--jobs", "1"});
  EXPECT_EQ(messages.status, 1);
  EXPECT_EQ(messages.err, messages_one.err);
  EXPECT_EQ(messages.out, messages_one.out);
}

constexpr const char* kEndless = "write \"started\";\nvar i;\ndo until 1 = 2;\nset i = 1;\nloop\n";

TEST_F(Batch, TimeoutCancelsAnEndlessLoop) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}]})");
  Write("t.txt.wdt", "write db.tbl.name;");
  ASSERT_EQ(
      Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out"}).status, 0);
  Write("endless.txt.wdt", kEndless);
  Outcome o = Run({"generate", "--template", "endless.txt.wdt", "--schema", "s.json", "--timeout",
                   "0.3", "--out", "out"});
  EXPECT_EQ(o.status, 124) << Describe(o);
  EXPECT_EQ(Read("out/A.txt"), "A");
  EXPECT_EQ(Read("out/B.txt"), "B");
  EXPECT_EQ(FilesIn("out").size(), 2u);

  // To standard output: Code is empty after the cancel.
  Outcome to_stdout = Run({"generate", "--template", "endless.txt.wdt", "--schema", "s.json",
                           "--timeout", "0.2", "--jobs", "1"});
  EXPECT_EQ(to_stdout.status, 124);
  EXPECT_EQ(to_stdout.out, "");
  EXPECT_EQ(to_stdout.err,
            "wendro: error: A: cancelled after --timeout 0.2 seconds; a do until loop whose "
            "condition never holds runs forever\n"
            "wendro: error: B: cancelled after --timeout 0.2 seconds; a do until loop whose "
            "condition never holds runs forever\n");
}

// A template that writes without end is cancelled when its code passes
// --max-output, long before it could fill the memory; its file stays.
TEST_F(Batch, MaxOutputCancelsARunawayWriter) {
  Write("s.json", R"({"Tables": [{"Name": "A"}]})");
  Write("out/A.txt", "before\n");
  Write("runaway.txt.wdt", "do until 1 = 2;\nwrite \"xxxxxxxx\";\nloop\n");
  Outcome o = Run({"generate", "--template", "runaway.txt.wdt", "--schema", "s.json", "--out",
                   "out", "--max-output", "64K"});
  EXPECT_EQ(o.status, 3) << Describe(o);
  EXPECT_EQ(o.err,
            "wendro: error: A: cancelled when its code passed --max-output 64 KiB; a do until "
            "loop that writes and never ends is the usual cause (--max-output 0 lifts the "
            "limit)\n0 added, 0 changed, 0 unchanged, 1 failed\n");
  EXPECT_EQ(Read("out/A.txt"), "before\n");
  EXPECT_EQ(FilesIn("out").size(), 1u);

  // The limit counts bytes of UTF-8; 0 lifts it.
  Write("big.txt.wdt", "write \"\u00e9\u00e9\u00e9\";");
  auto generate = [&](const char* limit) {
    return Run(
        {"generate", "--template", "big.txt.wdt", "--schema", "s.json", "--max-output", limit});
  };
  EXPECT_EQ(generate("6").status, 0);
  EXPECT_EQ(generate("5").status, 3);
  EXPECT_EQ(generate("0").out, "\u00e9\u00e9\u00e9");
  Outcome bad = generate("lots");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--max-output: must be a size such as 256M, 1G or 100000, not lots"),
            std::string::npos)
      << bad.err;
}

// SIGINT, SIGTERM and SIGHUP alike cancel the run and leave every file
// whole, with no temporary file; the status tells which signal came.
TEST_F(Batch, InterruptCancelsAndLeavesNothingHalfWritten) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}]})");
  Write("t.txt.wdt", "write db.tbl.name;");
  ASSERT_EQ(
      Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out"}).status, 0);
  Write("endless.txt.wdt", kEndless);
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    Outcome o = Run({"generate", "--template", "endless.txt.wdt", "--schema", "s.json", "--out",
                     "out", "--jobs", "1"},
                    WithInterruptAfter(0.5, c.signal));
    EXPECT_EQ(o.status, c.status) << Describe(o);
    EXPECT_EQ(Read("out/A.txt"), "A");
    EXPECT_EQ(Read("out/B.txt"), "B");
    EXPECT_EQ(FilesIn("out").size(), 2u);
  }
}

// A run killed outright (SIGKILL) before its rename leaves its temporary
// file; the next run that writes into the folder removes it, and nothing
// else of a like name.
TEST_F(Batch, TemporaryFilesOfDeadRunsAreRemoved) {
  Write("s.json", R"({"Tables": [{"Name": "A"}]})");
  Write("t.txt.wdt", "write db.tbl.name;");
  const std::vector<std::string> left = {".A.txt.wendro-Ab12Cd", ".x.wendro-000000"};
  const std::vector<std::string> others = {".A.txt.wendro-Ab1", "A.txt.wendro-Ab12Cd",
                                           ".A.txt.wendro-Ab12Cd.bak", "notes.txt"};
  for (const auto& name : left) Write("out/" + name, "half");
  for (const auto& name : others) Write("out/" + name, "mine");

  Outcome check =
      Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out", "--check"});
  EXPECT_EQ(check.status, 1) << Describe(check);
  EXPECT_TRUE(Exists("out/" + left[0]));  // --check writes and removes nothing

  Outcome o = Run({"generate", "--template", "t.txt.wdt", "--schema", "s.json", "--out", "out"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  std::vector<std::string> expected = others;
  expected.push_back("A.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn("out"), expected);
}

}  // namespace
}  // namespace wendro::e2e

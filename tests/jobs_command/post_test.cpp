// --post: every generated text through a program started without a shell,
// its words split as a shell splits them, {path} standing for the output's
// path; a failing program fails its object and writes nothing.
#include <gmock/gmock.h>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

using ::testing::HasSubstr;

// Passes generated text through real programs (sed, tr and sh) and compares what they print with
// what ends up in the files or on standard output. The fixture's schema has two tables, Orders and
// Order Lines, so a space in an output path is exercised and one object can fail while the other
// succeeds. Generate takes the command as one string, just as a user would give it to --post.
class Post : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    Write("s.json", R"({"Tables": [{"Name": "Orders"}, {"Name": "Order Lines"}]})");
    Write("t.wdt", "write db.tbl.name & \"\n\";");
  }
  Outcome Generate(const std::string& post, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"generate", "--template", "t.wdt", "--schema",
                                     "s.json",   "--post",     post};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
};

TEST_F(Post, WhatTheProgramPrintsIsWhatIsWritten) {
  // Quotes group words, {path} is the file's path, $ and ; mean nothing.
  Outcome o =
      Generate("sed -e \"1i {path} \\$x;\" -e 's/Order/ORDER/'", {"--out", "out", "--quiet"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  // The option holds \$x inside double quotes, and the splitter drops the backslash, leaving $x
  // unexpanded. sed prints the inserted line as it is, so "Order" in the path stays while the
  // table's name becomes ORDER.
  EXPECT_EQ(Read("out/Order Lines.txt"), "out/Order Lines.txt $x;\nORDER Lines\n");
  EXPECT_EQ(Read("out/Orders.txt"), "out/Orders.txt $x;\nORDERs\n");

  Outcome again = Generate("sed -e \"1i {path} \\$x;\" -e 's/Order/ORDER/'", {"--out", "out"});
  EXPECT_EQ(again.err, "0 added, 0 changed, 2 unchanged\n") << Describe(again);

  // Without --out the filtered texts go to standard output, one after the other in schema order.
  Outcome shown = Generate("tr a-z A-Z");
  EXPECT_EQ(shown.status, 0) << Describe(shown);
  EXPECT_EQ(shown.out, "ORDERS\nORDER LINES\n");
}

TEST_F(Post, AFailingProgramFailsItsObjectOnly) {
  // The earlier file makes Orders count as changed rather than added. The program reads each text
  // on its standard input, and grep finds "Lines" only in that of Order Lines, so just that object
  // ends with status 4.
  Write("out/Orders.txt", "old\n");
  Outcome o =
      Generate("sh -c 'if grep -q Lines; then echo \"no lines here\" >&2; exit 4; fi; echo ok'",
               {"--out", "out"});
  EXPECT_EQ(o.status, 3) << Describe(o);
  EXPECT_THAT(o.err,
              HasSubstr("wendro: error: --post sh -c 'if grep -q Lines; then echo \"no lines "
                        "here\" >&2; exit 4; fi; echo ok' ended with status 4 for "
                        "out/Order Lines.txt: no lines here\n"));
  EXPECT_THAT(o.err, HasSubstr("0 added, 1 changed, 0 unchanged"));
  EXPECT_FALSE(Exists("out/Order Lines.txt"));
  EXPECT_EQ(Read("out/Orders.txt"), "ok\n");
}

// Each command is refused before any object is generated, so the status is 2 rather than the 3 of
// a program that fails while running. The last one is only blanks, which split into no words at
// all.
TEST_F(Post, CommandsThatCannotRunAreBadInput) {
  const struct {
    const char* post;
    const char* message;
  } cases[] = {
      {"no-such-formatter --fast",
       "--post no-such-formatter --fast: there is no program no-such-formatter on PATH; install "
       "it, or give its path"},
      {"./fmt", "--post ./fmt: there is no program ./fmt; install it, or give its path"},
      {"sed 's/a/b",
       "--post sed 's/a/b: a ' quote is not closed; close it, or put a backslash before it"},
      {"  ", "--post: the command is empty; give a program and its arguments"},
  };
  for (const auto& c : cases) {
    Outcome o = Generate(c.post, {"--out", "out"});
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_EQ(o.err, std::string("wendro: error: ") + c.message + "\n");
    EXPECT_FALSE(Exists("out"));
  }
}

}  // namespace
}  // namespace wendro::e2e

// The command's usage, its standard output, its message lines and exit
// statuses.
#include <nlohmann/json.hpp>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

using Basics = CommandTest;

TEST_F(Basics, VersionHelpAndUsageErrors) {
  Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("wendro ")) << version.out;

  Outcome help = Run({"generate", "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--template", "--schema", "--db", "--table", "--out", "--ext",
                             "--check", "--drop-orphans", "--jobs", "--timeout", "--messages",
                             "--locale", "--tab-width", "--type-database", "--quiet"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(Run({"schema", "--help"}).status, 0);

  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"generate"},
      {"generate", "--template", "t.wdt", "--no-such-option"},
      {"generate", "--template", "t.wdt", "--db", "x.db", "--jobs", "0"},
      {"generate", "--template", "t.wdt", "--db", "x.db", "--type-database", "4"},
      {"generate", "--template", "t.wdt", "--db", "x.db", "--tab-width", "40000"},
      {"generate", "--template", "t.wdt", "--db", "x.db", "--timeout", "-1"},
      {"frobnicate"}};
  for (const auto& args : wrong) {
    Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_TRUE(o.err.starts_with("wendro: error: ")) << Describe(o);
    EXPECT_EQ(o.out, "");
  }
  // Before any command, the message names what was given instead of one.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } no_command[] = {
      {{}, "no command"},
      {{"frobnicate"}, "'frobnicate' is not a command"},
      {{"--frob"}, "unknown option --frob before the command"},
  };
  for (const auto& c : no_command) {
    EXPECT_EQ(Run(c.args).err, "wendro: error: " + c.message +
                                   ": give one of the commands generate, schema or words\n"
                                   "Run 'wendro --help' to see the options.\n");
  }
  Outcome jobs = Run({"generate", "--template", "t.wdt", "--db", "x.db", "--jobs", "0"});
  EXPECT_EQ(jobs.err,
            "wendro: error: --jobs: must be a whole number from 1 to 4096, not 0\n"
            "Run 'wendro generate --help' to see the options.\n");
}

TEST_F(Basics, CodeOfEachObjectGoesToStandardOutputExactly) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write db.tbl.name & \"|\";");
  Outcome all = Run({"generate", "--template", "t.wdt", "--db", db});
  EXPECT_EQ(all.status, 0) << Describe(all);
  EXPECT_EQ(all.out, "Customers|Products|Orders|Order Lines|");
  EXPECT_EQ(all.err, "");

  // In the order given; a view when no table has the name; SQL names match
  // in any letter case.
  Outcome some = Run({"generate", "--template", "t.wdt", "--db", "sqlite:" + db, "--table",
                      "orders", "--table", "CustomerOrders", "--table", "Customers"});
  EXPECT_EQ(some.status, 0) << Describe(some);
  EXPECT_EQ(some.out, "Orders|CustomerOrders|Customers|");
}

// Output lost on a full disk is an error of every command, not a success.
TEST_F(Basics, OutputThatCannotBeWrittenIsStatusTwo) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write db.tbl.name;");
  const std::vector<std::vector<std::string>> commands = {
      {"generate", "--template", "t.wdt", "--db", db},
      {"schema", "--db", db},
      {"words", "12"},
      {"--help"}};
  for (const auto& args : commands) {
    Outcome o = Run(args, WithOutputTo("/dev/full"));
    EXPECT_EQ(o.status, 2) << args.front() << "\n" << Describe(o);
    EXPECT_NE(o.err.find("wendro: error: cannot write to standard output"), std::string::npos)
        << o.err;
  }
  Write("error.wdt", "write nosuch;");
  Outcome no_message =
      Run({"generate", "--template", "t.wdt", "--db", db, "--messages", "/dev/full"});
  EXPECT_EQ(no_message.status, 0) << Describe(no_message);
  Outcome lost =
      Run({"generate", "--template", "error.wdt", "--db", db, "--messages", "/dev/full"});
  EXPECT_EQ(lost.status, 2) << Describe(lost);
  EXPECT_NE(lost.err.find("wendro: error: --messages /dev/full: cannot write to it"),
            std::string::npos)
      << lost.err;
}

TEST_F(Basics, GeneratorSettingsFromOptionsAndSchema) {
  Write("s.json", R"({"Server": "db01", "DataBase": "shop", "Author": "Ann", "TabWidth": 2,
                      "Tables": [{"Name": "T", "Owner": "dbo", "Fields": [{"Name": "Id",
                      "StringType": "varchar", "DefinedSize": 20}]}]})");
  Write("t.wdt",
        "write db.svr.name & \"/\" & db.name & \"/\" & cg.author & \"/\" & cg.legal & \"/\" & "
        "db.tbl.owner & \"/[\" & str.tab & \"]/\" & tbl.fld.stringtype & \"/\" & "
        "db.connectionstring;");
  Outcome from_schema = Run({"generate", "--template", "t.wdt", "--schema", "s.json"});
  EXPECT_EQ(from_schema.status, 0) << Describe(from_schema);
  EXPECT_EQ(from_schema.out, "db01/shop/Ann//dbo/[  ]/varchar(20)/");
  Outcome overridden = Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--server",
                            "other", "--author", "Bo", "--legal", "(c) 2024", "--tab-width", "0",
                            "--connection-string", "Data Source=x"});
  EXPECT_EQ(overridden.out, "other/shop/Bo/(c) 2024/dbo/[]/varchar(20)/Data Source=x")
      << Describe(overridden);
}

// A message line per shown message, at the statement being executed; the
// run's Code up to the stop still goes to standard output.
TEST_F(Basics, ScriptErrorIsStatusOneWithMessageLinesAndJson) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write \"ok \";\n  write \"é\" & nosuch;\nwrite \"never\";");
  Outcome o = Run({"generate", "--template", "t.wdt", "--db", db, "--table", "Orders", "--messages",
                   "m.jsonl"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(o.out, "ok é");
  EXPECT_EQ(o.err, "t.wdt:2:3: Variable not found, 'nosuch'\n");
  std::string lines = Read("m.jsonl");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), '\n');
  nlohmann::json m = nlohmann::json::parse(lines);
  EXPECT_EQ(m, nlohmann::json::parse(R"({"file": "t.wdt", "line": 2, "column": 3,
      "position": 16, "caption": "Wendro", "icon": "critical",
      "text": "Variable not found, 'nosuch'"})"));
}

TEST_F(Basics, LineBreakInMessageTextIsWrittenAsBackslashN) {
  std::string db = ShopDatabase();
  Outcome o = Run({"generate", "--template", "-", "--db", db, "--table", "Orders"},
                  WithInput("write a\nb;"));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "<stdin>:1:1: Variable not found, 'a\\nb'\n");
}

// Terminal escapes written in a template reach standard error escaped, and
// the JSON messages encode them.
TEST_F(Basics, ControlCharactersInMessagesAreEscaped) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write nosuch\x1b[2J\x1b]0pwned\x07x;");
  Outcome o = Run({"generate", "--template", "t.wdt", "--db", db, "--table", "Orders", "--messages",
                   "m.jsonl"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(o.err, "t.wdt:1:1: Variable not found, 'nosuch\\x1b[2J\\x1b]0pwned\\x07x'\n");
  std::string lines = Read("m.jsonl");
  EXPECT_NE(lines.find(R"(nosuch\u001b[2J\u001b]0pwned\u0007x)"), std::string::npos) << lines;
}

// A template path need not be UTF-8: the message line shows its bytes
// escaped, and the JSON message, valid as JSON, replacement characters.
TEST_F(Basics, TemplatePathThatIsNotUtf8) {
  std::string db = ShopDatabase();
  const std::string name = "bad\xffname.txt.wdt";
  Write(name, "write nosuch;");
  Outcome o = Run(
      {"generate", "--template", name, "--db", db, "--table", "Orders", "--messages", "m.jsonl"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(o.err, "bad\\xffname.txt.wdt:1:1: Variable not found, 'nosuch'\n");
  nlohmann::json m = nlohmann::json::parse(Read("m.jsonl"));
  EXPECT_EQ(m["file"], "bad\uFFFDname.txt.wdt");
  EXPECT_EQ(m["text"], "Variable not found, 'nosuch'");
}

TEST_F(Basics, FailureReportedToTheHostIsStatusThree) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write \"before\";\nif 1 / 0 = 1 then\nwrite \"x\";\nelse\nendif\n");
  Outcome o = Run({"generate", "--template", "t.wdt", "--db", db, "--table", "Orders"});
  EXPECT_EQ(o.status, 3) << Describe(o);
  EXPECT_EQ(o.out, "before");
  EXPECT_EQ(o.err, "wendro: error: [11] Division by zero\n");
}

// The highest status of all objects wins; every object still runs.
TEST_F(Basics, HighestStatusWinsAndOtherObjectsStillRun) {
  Write("s.json", R"({"Tables": [{"Name": "A"}, {"Name": "B"}, {"Name": "C"}]})");
  Write("t.wdt", "write db.tbl.name;\nif db.tbl.name = \"B\" then\nwrite nosuch;\nelse\nendif\n");
  Outcome o = Run({"generate", "--template", "t.wdt", "--schema", "s.json"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(o.out, "ABC");
}

TEST_F(Basics, SourceDateEpochFixesTheClockInUtc) {
  Write("s.json", R"({"Tables": [{"Name": "T"}]})");
  Write("t.wdt", "write sys.date & \" \" & sys.time;");
  RunOptions at = WithEnv({{"SOURCE_DATE_EPOCH", "994161600"}, {"TZ", "Asia/Tokyo"}});
  Outcome us =
      Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--locale", "en_US"}, at);
  EXPECT_EQ(us.out, "07/03/2001 12:00:00") << Describe(us);
  Outcome de =
      Run({"generate", "--template", "t.wdt", "--schema", "s.json", "--locale", "de_DE"}, at);
  EXPECT_EQ(de.out, "07.03.2001 12:00:00") << Describe(de);

  RunOptions bad = WithEnv({{"SOURCE_DATE_EPOCH", "yesterday"}});
  Outcome o = Run({"generate", "--template", "t.wdt", "--schema", "s.json"}, bad);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("SOURCE_DATE_EPOCH"), std::string::npos);
}

TEST_F(Basics, NoColourWhenNotOnATerminal) {
  std::string db = ShopDatabase();
  Write("t.wdt", "write nosuch;");
  Outcome o = Run({"generate", "--template", "t.wdt", "--db", db, "--out", "out"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("0 added, 0 changed, 0 unchanged"), std::string::npos) << o.err;
}

TEST_F(Basics, WordsCommand) {
  Outcome o = Run({"words", "21"});
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_FALSE(o.out.empty());
  EXPECT_EQ(Run({"words", "abc"}).status, 2);
}

}  // namespace
}  // namespace wendro::e2e

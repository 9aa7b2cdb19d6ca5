// --out: one file per object, written whole, left alone when unchanged,
// checked with --check, with preserved regions kept.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

namespace fs = std::filesystem;

class Output : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    Write("s.json", R"({"Tables": [{"Name": "Customers"}, {"Name": "Orders"},
                                   {"Name": "Order Lines"}]})");
    Write("names.txt.wdt", "write \"// \" & db.tbl.name & \"\n\";");
  }
  Outcome Generate(const std::string& templ, std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"generate", "--template", templ, "--schema",
                                     "s.json",   "--out",      "out"};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args);
  }
  // Puts a file's modification time well in the past, so that a rewrite
  // shows without waiting for the clock.
  void Age(const std::string& name) const {
    fs::last_write_time(Path(name), fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
};

TEST_F(Output, OneFilePerObjectNamedAfterIt) {
  Outcome o = Generate("names.txt.wdt");
  EXPECT_EQ(o.status, 0) << Describe(o);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "3 added, 0 changed, 0 unchanged\n");
  EXPECT_EQ(FilesIn("out"),
            (std::vector<std::string>{"Customers.txt", "Order Lines.txt", "Orders.txt"}));
  EXPECT_EQ(Read("out/Order Lines.txt"), "// Order Lines\n");

  Write("entity.cs.wdt", "write db.tbl.name;");
  EXPECT_EQ(Generate("entity.cs.wdt", {"--table", "Orders"}).status, 0);
  EXPECT_EQ(Read("out/Orders.cs"), "Orders");
  // --quiet drops the summary; that Orders.cs is no longer written is still said.
  EXPECT_EQ(Generate("entity.cs.wdt", {"--table", "Orders", "--ext", "h", "--quiet"}).err,
            "wendro: warning: out/Orders.cs is stale: entity.cs.wdt wrote it, and no object of "
            "the schema is written there now; --prune deletes it\n");
  EXPECT_EQ(Read("out/Orders.h"), "Orders");
}

TEST_F(Output, UnchangedFilesKeepTheirTimeChangedOnesAreRewritten) {
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Age("out/Customers.txt");
  Age("out/Orders.txt");
  auto customers_time = fs::last_write_time(Path("out/Customers.txt"));
  auto orders_time = fs::last_write_time(Path("out/Orders.txt"));
  Write("out/Orders.txt", "edited by hand\n");
  Age("out/Orders.txt");
  orders_time = fs::last_write_time(Path("out/Orders.txt"));

  Outcome again = Generate("names.txt.wdt");
  EXPECT_EQ(again.status, 0) << Describe(again);
  EXPECT_EQ(again.err, "0 added, 1 changed, 2 unchanged\n");
  EXPECT_EQ(fs::last_write_time(Path("out/Customers.txt")), customers_time);
  EXPECT_NE(fs::last_write_time(Path("out/Orders.txt")), orders_time);
  EXPECT_EQ(Read("out/Orders.txt"), "// Orders\n");
}

TEST_F(Output, RewrittenFileKeepsItsMode) {
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Write("out/Orders.txt", "old\n");
  chmod(Path("out/Orders.txt").c_str(), 0640);
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  EXPECT_EQ(fs::status(Path("out/Orders.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// --check writes nothing, prints a diff that patch applies, and says by its
// status whether anything would change.
TEST_F(Output, CheckPrintsADiffAndWritesNothing) {
  Outcome first = Generate("names.txt.wdt", {"--check"});
  EXPECT_EQ(first.status, 1) << Describe(first);
  EXPECT_FALSE(Exists("out"));
  EXPECT_NE(first.out.find("--- /dev/null\n+++ out/Customers.txt\n@@ -0,0 +1 @@\n+// Customers\n"),
            std::string::npos)
      << first.out;

  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Outcome clean = Generate("names.txt.wdt", {"--check"});
  EXPECT_EQ(clean.status, 0) << Describe(clean);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "0 added, 0 changed, 3 unchanged\n");

  Write("out/Orders.txt", "line one\n// Orders by hand\nline three\n");
  Write("changed.txt.wdt", "write \"// \" & db.tbl.name & \"!\n\";");
  Outcome changed = Generate("changed.txt.wdt", {"--check"});
  EXPECT_EQ(changed.status, 1) << Describe(changed);
  EXPECT_EQ(Read("out/Orders.txt"), "line one\n// Orders by hand\nline three\n");
  // Applied by patch, the diff gives what a real run writes.
  Write("check.diff", changed.out);
  std::string patch = "cd '" + dir_.string() + "' && patch -s -p0 < check.diff";
  ASSERT_EQ(std::system(patch.c_str()), 0);
  EXPECT_EQ(Read("out/Orders.txt"), "// Orders!\n");
  EXPECT_EQ(Generate("changed.txt.wdt", {"--check"}).status, 0);
}

// The diff of a file whose every line changed takes memory linear in its
// lines: 10,000 changed lines once needed gigabytes.
TEST_F(Output, CheckOfAFileWhoseEveryLineChangedStaysSmall) {
  constexpr int kLines = 10000;
  std::string old_text;
  for (int i = 0; i < kLines; ++i) old_text += "line " + std::to_string(i) + " old\n";
  Write("out/Orders.txt", old_text);
  Write("lines.txt.wdt", "var i;\nset i = 0;\ndo until i = " + std::to_string(kLines) +
                             ";\nwrite \"line \" & i & \" new\n\";\nset i = i + 1;\nloop\n");
  Outcome o = Generate("lines.txt.wdt", {"--check", "--table", "Orders"});
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3 + 2 * kLines);
  EXPECT_NE(o.out.find("@@ -1,10000 +1,10000 @@\n-line 0 old\n"), std::string::npos);
  EXPECT_LT(o.peak_kib, 1024 * 1024) << "peak resident memory in KiB";
}

TEST_F(Output, PreservedRegionsSurviveRegeneration) {
  Write("class.txt.wdt",
        "write \"class \" & db.tbl.name & \"\n  // wendro:keep body\n  // wendro:end body\n\";");
  ASSERT_EQ(Generate("class.txt.wdt").status, 0);
  Write("out/Orders.txt",
        "class Orders\n  // wendro:keep body\n  int mine;\n  // wendro:end body\n");

  // Kept: the hand-written line survives a changed template.
  Write("class.txt.wdt",
        "write \"class \" & db.tbl.name & \" : Base\n  // wendro:keep body\n  // wendro:end "
        "body\n\";");
  Outcome kept = Generate("class.txt.wdt");
  EXPECT_EQ(kept.status, 0) << Describe(kept);
  EXPECT_EQ(Read("out/Orders.txt"),
            "class Orders : Base\n  // wendro:keep body\n  int mine;\n  // wendro:end body\n");
  EXPECT_EQ(kept.err, "0 added, 3 changed, 0 unchanged\n");

  // Renamed in the template: the old block would be lost, so the file is
  // left as it was and the run says so.
  Write("class.txt.wdt",
        "write \"class \" & db.tbl.name & \"\n  // wendro:keep members\n  // wendro:end "
        "members\n\";");
  std::string before = Read("out/Orders.txt");
  Outcome orphaned = Generate("class.txt.wdt");
  EXPECT_EQ(orphaned.status, 1) << Describe(orphaned);
  EXPECT_EQ(Read("out/Orders.txt"), before);
  EXPECT_NE(orphaned.err.find("wendro: error: out/Orders.txt: the preserved region \"body\" is no "
                              "longer in the generated text"),
            std::string::npos)
      << orphaned.err;
  EXPECT_EQ(Generate("class.txt.wdt", {"--check"}).status, 1);
  EXPECT_EQ(Read("out/Orders.txt"), before);

  // --drop-orphans lets it go.
  Outcome dropped = Generate("class.txt.wdt", {"--drop-orphans"});
  EXPECT_EQ(dropped.status, 0) << Describe(dropped);
  EXPECT_EQ(Read("out/Orders.txt"),
            "class Orders\n  // wendro:keep members\n  // wendro:end members\n");
}

// Hand code whose bounds the old file's markers do not give is never
// guessed at: the file stays byte for byte, whatever the options.
TEST_F(Output, UnsoundPreservedRegionsKeepTheFile) {
  Write("keep.txt.wdt", "write \"a\n# wendro:keep x\n# wendro:end x\nb\n\";");
  const struct {
    const char* old_file;
    const char* says;
  } cases[] = {
      {"a\n# wendro:keep x\nMY HAND CODE\nb\n",
       "out/Orders.txt:2: the preserved region \"x\" has no \"wendro:end x\" line after it"},
      {"a\n# wendro:end x\nMY HAND CODE\n# wendro:keep x\nb\n",
       "out/Orders.txt:2: \"wendro:end x\" ends a preserved region that does not start before it"},
      {"# wendro:keep x\nMINE\n# wendro:keep x\nMORE\n# wendro:end x\n",
       "out/Orders.txt:3: the preserved region \"x\" starts again before it ended"},
  };
  for (const auto& c : cases) {
    for (std::vector<std::string> more :
         {std::vector<std::string>{}, {"--drop-orphans"}, {"--check"}}) {
      Write("out/Orders.txt", c.old_file);
      more.insert(more.end(), {"--table", "Orders"});
      Outcome o = Generate("keep.txt.wdt", more);
      EXPECT_EQ(o.status, 1) << Describe(o);
      EXPECT_EQ(Read("out/Orders.txt"), c.old_file);
      EXPECT_NE(o.err.find("wendro: error: " + std::string(c.says)), std::string::npos) << o.err;
      EXPECT_NE(o.err.find("0 added, 0 changed, 0 unchanged, 1 refused\n"), std::string::npos)
          << o.err;
      EXPECT_EQ(o.out, "");
    }
  }
}

// A region that only held blank lines goes with its template; one that
// held code still stops the file, and the summary counts both kinds.
TEST_F(Output, EmptyOrphanIsDroppedFullOneRefused) {
  Write("plain.txt.wdt", "write \"class \" & db.tbl.name & \"\n\";");
  Write("out/Orders.txt", "class Orders\n// wendro:keep old\n\n   \n// wendro:end old\n");
  Write("out/Customers.txt", "class Customers\n// wendro:keep old\nint x;\n// wendro:end old\n");
  Outcome o = Generate("plain.txt.wdt");
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(Read("out/Orders.txt"), "class Orders\n");
  EXPECT_EQ(Read("out/Customers.txt"),
            "class Customers\n// wendro:keep old\nint x;\n// wendro:end old\n");
  EXPECT_NE(o.err.find("out/Customers.txt: the preserved region \"old\" is no longer"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.err.find("Orders.txt:"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("1 added, 1 changed, 0 unchanged, 1 refused\n"), std::string::npos) << o.err;

  // A run that did not complete is counted as failed.
  Write("bad.txt.wdt", "write nosuch;");
  Outcome failed = Generate("bad.txt.wdt", {"--table", "Orders"});
  EXPECT_EQ(failed.status, 1) << Describe(failed);
  EXPECT_NE(failed.err.find("0 added, 0 changed, 0 unchanged, 1 failed\n"), std::string::npos)
      << failed.err;
}

// Only a completed run replaces its file.
TEST_F(Output, StoppedRunLeavesTheOldFile) {
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Write("bad.txt.wdt", "write \"new\";\nwrite nosuch;");
  Outcome o = Run({"generate", "--template", "bad.txt.wdt", "--schema", "s.json", "--out", "out",
                   "--ext", "txt"});
  EXPECT_EQ(o.status, 1) << Describe(o);
  EXPECT_EQ(Read("out/Orders.txt"), "// Orders\n");
  EXPECT_EQ(FilesIn("out").size(), 3u);  // no temporary file left
}

// A full disk (here a file size limit) fails the write; the earlier file
// stays whole and no temporary file is left.
TEST_F(Output, FailedWriteKeepsTheEarlierFileWhole) {
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Write("big.txt.wdt", "write \"" + std::string(5000, 'x') + "\";");
  Outcome o = Run({"generate", "--template", "big.txt.wdt", "--schema", "s.json", "--out", "out",
                   "--ext", ".txt"},
                  WithFileSizeLimit(1000));
  EXPECT_EQ(o.status, 2) << Describe(o);
  EXPECT_NE(o.err.find("wendro: error: cannot write out/Customers.txt: File too large"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(Read("out/Customers.txt"), "// Customers\n");
  EXPECT_EQ(FilesIn("out").size(), 3u);
}

TEST_F(Output, NamesThatWouldLeaveTheFolderAreRefused) {
  const char* names[] = {"../x", "a/b", "CON", "..", "tab\\there"};
  for (const char* name : names) {
    Write("bad.json", std::string(R"({"Tables": [{"Name": "ok"}, {"Name": ")") + name + R"("}]})");
    Outcome o = Run(
        {"generate", "--template", "names.txt.wdt", "--schema", "bad.json", "--out", "sub/out"});
    EXPECT_EQ(o.status, 2) << name << "\n" << Describe(o);
    EXPECT_NE(o.err.find("cannot be a file name in --out"), std::string::npos) << o.err;
    EXPECT_FALSE(Exists("sub")) << name;  // nothing written, not even the folder
    EXPECT_FALSE(Exists("x.txt"));
    // To standard output the name is harmless.
    EXPECT_EQ(Run({"generate", "--template", "names.txt.wdt", "--schema", "bad.json"}).status, 0);
  }
  Write("twice.json", R"({"Tables": [{"Name": "Orders"}, {"Name": "orders"}]})");
  Outcome twice =
      Run({"generate", "--template", "names.txt.wdt", "--schema", "twice.json", "--out", "out2"});
  EXPECT_EQ(twice.status, 2) << Describe(twice);
  EXPECT_NE(twice.err.find("would both be written to orders.txt"), std::string::npos) << twice.err;
}

// Anything but a regular file at an output path is refused before any
// file is written: a FIFO once made the run wait forever, --timeout or not.
TEST_F(Output, TargetsThatAreNotRegularFilesAreRefused) {
  fs::create_directories(Path("out"));
  ASSERT_EQ(mkfifo(Path("out/Orders.txt").c_str(), 0600), 0);
  fs::create_directories(Path("out2/Customers.txt"));
  fs::create_symlink("/dev/null", Path("out/Order Lines.txt"));
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string socket_path = Path("sock/Orders.txt").string();
  fs::create_directories(Path("sock"));
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const struct {
    const char* fine;  // selected first; its file must not be written either
    const char* table;
    const char* folder;
    const char* says;
  } cases[] = {
      {"Customers", "Orders", "out", "out/Orders.txt is a FIFO (named pipe), not a regular file"},
      {"Orders", "Customers", "out2", "out2/Customers.txt is a folder, not a regular file"},
      {"Customers", "Order Lines", "out",
       "out/Order Lines.txt is a character device, not a regular file"},
      {"Customers", "Orders", "sock", "sock/Orders.txt is a socket, not a regular file"},
  };
  for (const auto& c : cases) {
    for (const char* check : {"--quiet", "--check"}) {
      Outcome o = Run({"generate", "--template", "names.txt.wdt", "--schema", "s.json", "--out",
                       c.folder, "--table", c.fine, "--table", c.table, check});
      EXPECT_EQ(o.status, 2) << Describe(o);
      EXPECT_EQ(o.err, "wendro: error: " + std::string(c.says) +
                           "; wendro writes only regular files: remove it, or leave its object "
                           "out with --table\n");
      EXPECT_EQ(o.out, "");
    }
  }
  close(listener);
  EXPECT_EQ(FilesIn("out"), (std::vector<std::string>{"Order Lines.txt", "Orders.txt"}));
  EXPECT_EQ(FilesIn("out2"), std::vector<std::string>{"Customers.txt"});
  EXPECT_EQ(FilesIn("sock"), std::vector<std::string>{"Orders.txt"});
}

// A name too long for the file system is refused with the other unsafe
// names, before anything is written; one that fits is written, even when
// its temporary file's name must be cut to fit.
TEST_F(Output, NamesTooLongForTheFileSystem) {
  std::string fits(251, 'n');  // 255 bytes with ".txt"
  std::string too_long(252, 'n');
  Write("long.json", R"({"Tables": [{"Name": "A"}, {"Name": ")" + fits + R"("}, {"Name": ")" +
                         too_long + R"("}]})");
  Outcome o =
      Run({"generate", "--template", "names.txt.wdt", "--schema", "long.json", "--out", "out"});
  EXPECT_EQ(o.status, 2) << Describe(o);
  EXPECT_NE(o.err.find("cannot be a file name in --out: its file name is 256 bytes long, and "
                       "the folder's file system allows 255"),
            std::string::npos)
      << o.err;
  EXPECT_FALSE(Exists("out"));
  Outcome written = Run({"generate", "--template", "names.txt.wdt", "--schema", "long.json",
                         "--out", "out", "--table", fits, "--table", "A"});
  EXPECT_EQ(written.status, 0) << Describe(written);
  EXPECT_EQ(Read("out/" + fits + ".txt"), "// " + fits + "\n");
  EXPECT_EQ(FilesIn("out").size(), 2u);
}

// The manifest remembers which files each template wrote: a file of a
// dropped table is stale, --check fails on it, --prune deletes it; a file
// the command never wrote is never touched.
TEST_F(Output, StaleFilesAreReportedCheckedAndPruned) {
  ASSERT_EQ(Generate("names.txt.wdt").status, 0);
  Write("out/Notes.txt", "by hand\n");
  Write("s.json", R"({"Tables": [{"Name": "Customers"}, {"Name": "Order Lines"}]})");
  const std::string stale =
      "out/Orders.txt is stale: names.txt.wdt wrote it, and no object of the schema is written "
      "there now; --prune deletes it\n";

  Outcome seen = Generate("names.txt.wdt");
  EXPECT_EQ(seen.status, 0) << Describe(seen);
  EXPECT_EQ(seen.err, "wendro: warning: " + stale + "0 added, 0 changed, 2 unchanged, 1 stale\n");
  Outcome check = Generate("names.txt.wdt", {"--check", "--prune"});
  EXPECT_EQ(check.status, 1) << Describe(check);
  EXPECT_EQ(check.err, "wendro: error: " + stale + "0 added, 0 changed, 2 unchanged, 1 stale\n");
  EXPECT_TRUE(Exists("out/Orders.txt"));

  // A run over part of the schema finds nothing stale in the rest.
  EXPECT_EQ(Generate("names.txt.wdt", {"--table", "Customers"}).err,
            "wendro: warning: " + stale + "0 added, 0 changed, 1 unchanged, 1 stale\n");

  Outcome pruned = Generate("names.txt.wdt", {"--prune"});
  EXPECT_EQ(pruned.status, 0) << Describe(pruned);
  EXPECT_EQ(pruned.err,
            "wendro: warning: out/Orders.txt is stale: names.txt.wdt wrote it, and no object of "
            "the schema is written there now; deleted (--prune)\n"
            "0 added, 0 changed, 2 unchanged, 1 pruned\n");
  EXPECT_EQ(FilesIn("out"),
            (std::vector<std::string>{"Customers.txt", "Notes.txt", "Order Lines.txt"}));
  EXPECT_EQ(Generate("names.txt.wdt", {"--prune", "--check"}).status, 0);
  EXPECT_EQ(Read("out/.wendro-manifest"),
            "{\n \"wendro-manifest\": 1,\n \"templates\": {\n  \"names.txt.wdt\": [\n"
            "   \"Customers.txt\",\n   \"Order Lines.txt\"\n  ]\n }\n}\n");

  // A damaged manifest is not taken for an empty one, which would hide
  // every stale file.
  Write("out/.wendro-manifest", "{\"templates\": ");
  Outcome damaged = Generate("names.txt.wdt");
  EXPECT_EQ(damaged.status, 2) << Describe(damaged);
  EXPECT_EQ(damaged.err,
            "wendro: error: out/.wendro-manifest: not valid JSON; it is the list of the files "
            "wendro wrote there: delete it and run again to start a new one\n");
}

// Hand-written code in a stale file's preserved region is not pruned
// unless --drop-orphans lets it go; two templates keep separate entries.
TEST_F(Output, PruneKeepsHandCodeAndEachTemplatesOwnFiles) {
  Write("class.cs.wdt", "write \"// wendro:keep body\n// wendro:end body\n\";");
  Write("other.h.wdt", "write db.tbl.name;");
  ASSERT_EQ(Generate("class.cs.wdt").status, 0);
  ASSERT_EQ(Generate("other.h.wdt").status, 0);
  Write("out/Orders.cs", "// wendro:keep body\nint mine;\n// wendro:end body\n");
  Write("s.json", R"({"Tables": [{"Name": "Customers"}, {"Name": "Order Lines"}]})");

  Outcome kept = Generate("class.cs.wdt", {"--prune"});
  EXPECT_EQ(kept.status, 1) << Describe(kept);
  EXPECT_NE(kept.err.find("wendro: error: out/Orders.cs is stale: class.cs.wdt wrote it, and no "
                          "object of the schema is written there now, but its preserved region "
                          "\"body\" holds code, so --prune kept it; move the code, or give "
                          "--drop-orphans to delete it\n"),
            std::string::npos)
      << kept.err;
  EXPECT_TRUE(Exists("out/Orders.cs"));
  EXPECT_TRUE(Exists("out/Orders.h"));  // the other template's file: not this run's business

  Outcome dropped = Generate("class.cs.wdt", {"--prune", "--drop-orphans"});
  EXPECT_EQ(dropped.status, 0) << Describe(dropped);
  EXPECT_FALSE(Exists("out/Orders.cs"));
  EXPECT_TRUE(Exists("out/Orders.h"));
  Outcome other = Generate("other.h.wdt", {"--prune"});
  EXPECT_NE(other.err.find("0 added, 0 changed, 2 unchanged, 1 pruned"), std::string::npos)
      << other.err;
  EXPECT_FALSE(Exists("out/Orders.h"));
}

// The manifest is a file anyone may edit: an entry that leads out of the
// folder makes it damaged, and a symbolic link is never pruned, so that
// --prune can only delete files inside the folder.
TEST_F(Output, PruneDeletesNothingOutsideTheFolder) {
  Write("victim.txt", "precious\n");
  fs::create_directories(Path("out"));
  fs::create_symlink("../victim.txt", Path("out/link.txt"));
  const struct {
    const char* entry;
    int status;
  } cases[] = {
      {"../victim.txt", 2}, {"/work/victim.txt", 2}, {"sub/../../victim.txt", 2}, {"link.txt", 0}};
  for (const auto& c : cases) {
    Write("out/.wendro-manifest",
          std::string(R"({"wendro-manifest": 1, "templates": {"names.txt.wdt": [")") + c.entry +
              "\"]}}");
    Outcome o = Generate("names.txt.wdt", {"--prune"});
    EXPECT_EQ(o.status, c.status) << c.entry << "\n" << Describe(o);
    EXPECT_EQ(Read("victim.txt"), "precious\n") << c.entry;
    EXPECT_TRUE(fs::is_symlink(Path("out/link.txt"))) << c.entry;
  }
}

// A refusal names the whole name, control characters escaped: a NUL does
// not cut it, an escape sequence does not reach the terminal, a line break
// does not forge a line.
TEST_F(Output, RefusedNamesAreShownWholeWithControlsEscaped) {
  const struct {
    const char* json_name;
    const char* shown;
  } cases[] = {
      {R"(a\u0000b)", R"(the name "a\0b" cannot be a file name)"},
      {R"(\u001b[31mred\u001b]0;title\u0007)", R"(the name "\x1b[31mred\x1b]0;title\x07" cannot)"},
      {R"(a\nb)", R"(the name "a\nb" cannot be a file name)"},
      {R"(next\u0085line)",
       R"(the name "next\u0085line" cannot be a file name in --out: it holds a control character)"},
  };
  for (const auto& c : cases) {
    Write("bad.json", std::string(R"({"Tables": [{"Name": ")") + c.json_name + R"("}]})");
    Outcome o =
        Run({"generate", "--template", "names.txt.wdt", "--schema", "bad.json", "--out", "o"});
    EXPECT_EQ(o.status, 2) << Describe(o);
    EXPECT_NE(o.err.find(c.shown), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
    EXPECT_FALSE(Exists("o"));
  }
}

TEST_F(Output, OutThatIsAFileIsRefused) {
  Write("out", "a file");
  Outcome o = Generate("names.txt.wdt");
  EXPECT_EQ(o.status, 2) << Describe(o);
  EXPECT_EQ(o.err, "wendro: error: --out out is a file, not a folder; give a folder to write to\n");
  EXPECT_EQ(Read("out"), "a file");
}

}  // namespace
}  // namespace wendro::e2e

// On a terminal: colour (unless NO_COLOR) and the progress line (unless
// --quiet). The command runs on a pseudo-terminal, as in a user's shell.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "e2e/fixture.h"

namespace wendro::e2e {
namespace {

// Runs the command in a child process whose terminal is a pseudo-terminal and checks the raw bytes
// it writes there, escape sequences included. OnTerminal forks, starts the command in the test's
// folder, collects its output until the terminal closes and only then takes its exit status. The
// tests first write a schema and a template, then search the collected text for progress counts,
// messages and colour codes.
class Terminal : public CommandTest {
 protected:
  // Everything the command writes to the terminal, and its status.
  Outcome OnTerminal(const std::vector<std::string>& args, bool no_colour) const {
    // argv points into the strings of text, so text must be complete before the pointers are taken
    // and stay unchanged until execv, which needs the closing null.
    std::vector<std::string> text = {CommandPath()};
    text.insert(text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : text) argv.push_back(a.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // The child gets the terminal as its standard input, output and error, so both output streams
    // arrive mixed in outcome.out and outcome.err stays empty.
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
      // _exit ends the child without running the test program's exit handlers or flushing its
      // copied buffers; 126 and 127 then show up as the status.
      if (chdir(dir_.c_str()) != 0) _exit(126);
      if (no_colour) {
        setenv("NO_COLOR", "1", 1);
      } else {
        unsetenv("NO_COLOR");
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    Outcome outcome;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(terminal, buffer, sizeof buffer);
      if (n > 0) {
        outcome.out.append(buffer, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the command has closed the terminal
      }
    }
    close(terminal);
    int status = 0;
    // Waiting comes after the reading: a command that filled the terminal's buffer would otherwise
    // block on its write while this waits for it.
    waitpid(pid, &status, 0);
    // Death by a signal is reported as a shell does: signal 9 gives 137.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
  }
};

TEST_F(Terminal, ColourAndProgressOnlyWhereWanted) {
  Write("s.json", R"({"Tables": [{"Name": "Alpha"}, {"Name": "Beta"}]})");
  Write("t.wdt", "write db.tbl.name;");
  Write("bad.wdt", "write nosuch;");
  // One job keeps the tables in schema order, so Alpha is surely 1 and Beta 2.
  const std::vector<std::string> generate = {
      "generate", "--template", "t.wdt", "--schema", "s.json", "--out", "out", "--jobs", "1"};

  Outcome plain = OnTerminal(generate, false);
  EXPECT_EQ(plain.status, 0) << plain.out;
  EXPECT_NE(plain.out.find("[1/2] Alpha"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("[2/2] Beta"), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("2 added, 0 changed, 0 unchanged"), std::string::npos) << plain.out;

  std::vector<std::string> quiet = generate;
  quiet.push_back("--quiet");
  Outcome silent = OnTerminal(quiet, false);
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.out, "");

  const std::vector<std::string> failing = {"generate", "--template", "bad.wdt", "--schema",
                                            "s.json",   "--table",    "Alpha",   "--quiet"};
  Outcome coloured = OnTerminal(failing, false);
  EXPECT_EQ(coloured.status, 1);
  EXPECT_NE(coloured.out.find("\x1b[1mbad.wdt:1:1:\x1b[0m Variable not found, 'nosuch'"),
            std::string::npos)
      << coloured.out;
  Outcome uncoloured = OnTerminal(failing, true);
  EXPECT_EQ(uncoloured.status, 1);
  EXPECT_NE(uncoloured.out.find("bad.wdt:1:1: Variable not found, 'nosuch'"), std::string::npos)
      << uncoloured.out;
  EXPECT_EQ(uncoloured.out.find('\x1b'), std::string::npos) << uncoloured.out;

  Outcome error =
      OnTerminal({"generate", "--template", "missing.wdt", "--schema", "s.json"}, false);
  EXPECT_EQ(error.status, 2);
  EXPECT_NE(error.out.find("wendro: \x1b[1;31merror:\x1b[0m cannot read missing.wdt"),
            std::string::npos)
      << error.out;
}

// With several jobs, objects finish out of order; the count on the
// progress line is of finished objects, so it only grows.
TEST_F(Terminal, ProgressCountsFinishedObjects) {
  std::string tables;
  for (int i = 0; i < 24; ++i) {
    tables += std::string(i ? "," : "") + "{\"Name\": \"T" + std::to_string(i) + "\"}";
  }
  Write("s.json", "{\"Tables\": [" + tables + "]}");
  // Every tenth table takes longer, so later ones overtake it.
  Write("t.wdt",
        "var i;\nset i = 0;\nif right(db.tbl.name, 1) = \"0\" then\nset i = -3000;\nelse\nendif\n"
        "do until i = 1;\nset i = i + 1;\nloop\nwrite db.tbl.name;");
  // T0, T10 and T20 loop from -3000 to 1, 3001 rounds against one for the others. Colour is off so
  // that no escape such as "[1m" is taken for a count below.
  Outcome o = OnTerminal(
      {"generate", "--template", "t.wdt", "--schema", "s.json", "--out", "out", "--jobs", "6"},
      true);
  ASSERT_EQ(o.status, 0) << o.out;
  std::vector<int> counts;
  for (std::size_t at = o.out.find('['); at != std::string::npos; at = o.out.find('[', at + 1)) {
    if (std::isdigit(static_cast<unsigned char>(o.out[at + 1]))) {
      // atoi stops at the slash, so "[7/24]" gives 7.
      counts.push_back(std::atoi(o.out.c_str() + at + 1));
    }
  }
  // Equality with 1 to 24 in order rules out a skipped, repeated or falling count.
  std::vector<int> expected(24);
  for (int i = 0; i < 24; ++i) expected[i] = i + 1;
  EXPECT_EQ(counts, expected) << o.out;
}

}  // namespace
}  // namespace wendro::e2e

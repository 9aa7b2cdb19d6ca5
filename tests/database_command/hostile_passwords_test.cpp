// Passwords that hold what connection texts treat specially (blanks,
// quotes, @ : / ? # & = % \, braces and ";", letters beyond ASCII), given
// in a URI, in a key=value text, in PGPASSWORD and in an ODBC connection
// string, right, wrong and written without the quoting they need: no piece
// of one ever reaches standard output, standard error, the --messages file
// or a generated file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/command_run.h"
#include "support/connection_text.h"
#include "support/postgresql_server.h"
#include "support/scratch_database.h"
#include "support/temp_folder.h"

namespace wendro {
namespace {

using test_support::BackslashQuoted;
using test_support::PercentEncoded;
using test_support::TestServer;

constexpr const char* kRole = "wendro_hostile";

std::string SqlLiteral(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

// The words of a password worth looking for: runs of four or more bytes
// between ASCII blanks and punctuation.
std::vector<std::string> Pieces(const std::string& password) {
  std::vector<std::string> pieces = {password, PercentEncoded(password)};
  std::string word;
  for (char c : password + " ") {
    if (static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else {
      if (word.size() >= 4) pieces.push_back(word);
      word.clear();
    }
  }
  return pieces;
}

std::string Everything(const std::string& folder) {
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    all += entry.path().string() + "\n" + bytes.str() + "\n";
  }
  return all;
}

// An ODBC value in braces, each "}" in it written twice.
std::string Braced(const std::string& text) {
  std::string out = "{";
  for (char c : text) out += c == '}' ? std::string("}}") : std::string(1, c);
  return out + "}";
}

class HostilePasswords : public ::testing::Test {
 protected:
  void SetUp() override { test_support::UseTestOdbcDrivers(); }
  void TearDown() override {
    unsetenv("PGPASSWORD");
    test_support::ExecuteSql(TestServer().database, std::string("DROP ROLE IF EXISTS ") + kRole);
  }

  std::string Uri(const std::string& user_info) const {
    return "postgresql://" + user_info + "@127.0.0.1:" + TestServer().port + "/" +
           TestServer().database + "?sslmode=disable&gssencmode=disable";
  }
  std::string KeyValue(const std::string& password) const {
    return "host=127.0.0.1 port=" + TestServer().port + " dbname=" + TestServer().database +
           " user=" + kRole + " sslmode=disable gssencmode=disable password=" + password;
  }

  std::string Odbc(const std::string& password_attribute) const {
    return "odbc:Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + TestServer().port +
           ";Database=" + TestServer().database + ";Username=" + kRole +
           ";SSLmode=disable;pqopt={gssencmode=disable};" + password_attribute;
  }

  // Runs the schema command and a generate with --out and --messages; all
  // that they wrote, and the highest status.
  std::pair<int, std::string> RunAll(const std::string& source) {
    testing::TempFolder folder;
    const std::string out = folder / "out";
    const std::string messages = folder / "m.jsonl";
    const std::string names = folder / "names.txt.wdt";
    const std::string failing = folder / "failing.txt.wdt";
    testing::WriteFileBytes(names, "write db.svr.name & db.name & db.tbl.name;");
    testing::WriteFileBytes(failing, "write db.svr.name & db.name & nosuch;");
    std::string all;
    int status = 0;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"schema", "--db", source},
          {"generate", "--template", names, "--db", source, "--out", out},
          {"generate", "--template", failing, "--db", source, "--messages", messages}}) {
      test_support::CommandResult run = test_support::RunCommand(WENDRO_COMMAND, args);
      EXPECT_GE(run.status, 0) << args[0] << " " << source;
      status = std::max(status, run.status);
      all += run.out + "\n" + run.err + "\n";
    }
    return {status, all + Everything(folder.Path())};
  }
};

TEST_F(HostilePasswords, NoPieceOfAPasswordIsEverShown) {
  const std::string passwords[] = {
      "correctQ horseQ batteryQ stapleQ",
      "it's \"Quotedq\" 'Zebraq' \\Yakq",
      "Zqxy@:/?#&=%\\Wxyz",
      "pässwörd Ünïcödé",
      "Wolf}q {Curly}} ;hOsT=Semiq",
  };
  for (const std::string& password : passwords) {
    test_support::ExecuteSql(TestServer().database, std::string("DROP ROLE IF EXISTS ") + kRole +
                                                        "; CREATE ROLE " + kRole +
                                                        " LOGIN PASSWORD " + SqlLiteral(password));
    const std::string user = kRole;
    const struct {
      std::string source;
      std::optional<std::string> pgpassword;  // nothing: PGPASSWORD unset
      int status;                             // -1: any (text that is not written as it should be)
    } cases[] = {
        {Uri(user + ":" + PercentEncoded(password)), std::nullopt, 0},
        {KeyValue(BackslashQuoted(password)), std::nullopt, 0},
        {Uri(user), password, 0},
        {Uri(user + ":" + PercentEncoded(password + "x")), std::nullopt, 2},
        {KeyValue(BackslashQuoted("x" + password)), std::nullopt, 2},
        {Uri(user), password + "x", 2},
        {Uri(user + ":" + password), std::nullopt, -1},
        {KeyValue(password), std::nullopt, -1},
        {Odbc("PWD=" + Braced(password) + ";"), std::nullopt, 0},
        {Odbc("password=" + Braced(password + "x")), std::nullopt, 2},
        {Odbc("Pwd=" + password + ";"), std::nullopt, -1},
        {Odbc("PWD={" + password + "}"), std::nullopt, -1},
    };
    for (const auto& c : cases) {
      if (c.pgpassword) {
        setenv("PGPASSWORD", c.pgpassword->c_str(), 1);
      } else {
        unsetenv("PGPASSWORD");
      }
      auto [status, written] = RunAll(c.source);
      if (c.status >= 0) {  // a run that connects ends with the failing template's status
        EXPECT_EQ(status, c.status == 0 ? 1 : 2) << c.source;
      }
      for (const std::string& piece : Pieces(password)) {
        EXPECT_EQ(written.find(piece), std::string::npos)
            << "\"" << piece << "\" of " << password << " shown by " << c.source << ":\n"
            << written;
      }
    }
  }
}

}  // namespace
}  // namespace wendro

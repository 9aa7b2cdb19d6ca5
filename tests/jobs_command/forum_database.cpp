#include "jobs_command/forum_database.h"

#include <unistd.h>

#include <memory>
#include <string>

#include "support/postgresql_server.h"
#include "support/scratch_database.h"

namespace wendro::e2e {
namespace {

constexpr const char* kForum = R"SQL(
CREATE TABLE users (id integer PRIMARY KEY, name text NOT NULL);
CREATE TABLE posts (id integer PRIMARY KEY, user_id integer REFERENCES users (id), body text);
CREATE VIEW user_posts AS SELECT u.name, p.body FROM users u JOIN posts p ON p.user_id = u.id;
CREATE FUNCTION search(q text) RETURNS SETOF posts LANGUAGE sql
  AS $$ SELECT * FROM posts WHERE body LIKE q $$;
CREATE FUNCTION search(q text, max_rows integer) RETURNS SETOF posts LANGUAGE sql
  AS $$ SELECT * FROM posts WHERE body LIKE q LIMIT max_rows $$;
CREATE PROCEDURE purge(IN before integer) LANGUAGE sql AS $$ DELETE FROM posts WHERE id < before $$;
CREATE SCHEMA archive;
CREATE TABLE archive.users (id integer PRIMARY KEY, name text, left_on date);
)SQL";

}  // namespace

const std::string& ForumDatabase() {
  // Each test runs in a process of its own, and they run side by side.
  static const auto database = std::make_unique<test_support::ScratchDatabase>(
      "jobs_forum_" + std::to_string(getpid()), kForum);
  static const std::string uri = "postgresql://" + test_support::TestServer().user + "@/" +
                                 database->Name() + "?host=" + test_support::TestServer().host +
                                 "&port=" + test_support::TestServer().port;
  return uri;
}

}  // namespace wendro::e2e

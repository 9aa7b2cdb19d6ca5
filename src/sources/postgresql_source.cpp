// Reading the catalog of a PostgreSQL database through libpq: the
// connection, the queries' results and what a failure says; the queries
// and what their rows mean are the catalog reader's (postgresql_catalog.h).
#include "sources/postgresql_source.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "sources/postgresql_catalog.h"
#include "sources/source_messages.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

struct ConnectionCloser {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};
struct ResultCloser {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Connection = std::unique_ptr<PGconn, ConnectionCloser>;
using Result = std::unique_ptr<PGresult, ResultCloser>;

// What libpq cannot read is reported without a word of the text: its own
// message quotes the part it stumbled on, which may be a piece of a
// password (an unquoted password with a blank gives "missing "=" after
// "horse"").
constexpr std::string_view kUnreadableText =
    "the PostgreSQL connection text is not valid, and is not shown since it may hold a "
    "password; write a postgresql:// URI with every @ : / ? # % of a user name or password "
    "percent-encoded (%40 for @), or key=value pairs with a value that holds blanks, quotes or "
    "backslashes in single quotes, each ' and \\ inside written \\' and \\\\";

// A URI whose text holds an "@" after its host part: an "@", "/" or "?" of a
// password left unencoded, which would turn the rest of the password into a
// host or database name that messages show.
bool HasStrayAt(std::string_view connection) {
  std::size_t scheme = connection.find("://");
  if (scheme == std::string_view::npos) return false;
  std::size_t authority_end = connection.find_first_of("/?", scheme + 3);
  return authority_end != std::string_view::npos &&
         connection.find('@', authority_end) != std::string_view::npos;
}

// The passwords of the connection text as libpq reads them. Throws
// SourceError, quoting nothing of the text, when libpq cannot read it.
std::vector<std::string> ParsedPasswords(const std::string& connection) {
  if (HasStrayAt(connection)) throw SourceError(std::string(kUnreadableText));
  char* parse_error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &parse_error);
  PQfreemem(parse_error);
  if (!options) throw SourceError(std::string(kUnreadableText));
  std::vector<std::string> passwords;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (std::string_view(option->keyword) == "password" && option->val && *option->val) {
      passwords.emplace_back(option->val);
    }
  }
  PQconninfoFree(options);
  return passwords;
}

// What a message may name: the passwords it must not show, as libpq read
// them, as written, from PGPASSWORD, and each word of those that hold
// blanks.
std::vector<std::string> Secrets(const std::string& connection) {
  std::vector<std::string> secrets = ParsedPasswords(connection);
  for (std::string& written : PasswordsIn(connection)) secrets.push_back(std::move(written));
  if (const char* env = std::getenv("PGPASSWORD")) secrets.emplace_back(env);
  AddWordsOfSecrets(secrets);
  return secrets;
}

std::string TrimmedMessage(const char* message) {
  return OneLine(message ? message : "");
}

// "the PostgreSQL server at HOST:PORT, database DB": no user, no password.
std::string ServerName(PGconn* conn) {
  std::string host = PQhost(conn) ? PQhost(conn) : "";
  std::string port = PQport(conn) ? PQport(conn) : "";
  std::string db = PQdb(conn) ? PQdb(conn) : "";
  std::string name =
      "the PostgreSQL server at " + (host.empty() ? std::string("the default socket") : host);
  if (!port.empty()) name += ":" + port;
  if (!db.empty()) name += ", database \"" + db + "\"";
  return name;
}

// The text was read by ParsedPasswords (through Secrets) before.
Connection Connect(const std::string& connection, const std::vector<std::string>& secrets) {
  // The connection text comes after the defaults, so what it says wins;
  // names are read as UTF-8 whatever the database's encoding, so the
  // encoding comes after it.
  const char* keywords[] = {"connect_timeout", "dbname", "fallback_application_name",
                            "client_encoding", nullptr};
  const char* values[] = {"10", connection.c_str(), "wendro", "UTF8", nullptr};
  Connection conn(PQconnectdbParams(keywords, values, 1));
  if (!conn) throw SourceError("out of memory while connecting to PostgreSQL");
  if (PQstatus(conn.get()) != CONNECTION_OK) {
    throw SourceError(
        HideSecrets("cannot connect to " + ServerName(conn.get()) + ": " +
                        TrimmedMessage(PQerrorMessage(conn.get())),
                    secrets) +
        "; check the host, port, database name, user and password (from the connection text, "
        "PGPASSWORD or ~/.pgpass)");
  }
  return conn;
}

// A query's rows, read by column name.
class LibpqResult final : public CatalogResult {
 public:
  explicit LibpqResult(Result result) : result_(std::move(result)) {}
  int Rows() const override { return PQntuples(result_.get()); }
  bool IsNull(int row, std::string_view column) const override {
    return PQgetisnull(result_.get(), row, Column(column));
  }
  std::string Text(int row, std::string_view column) const override {
    return PQgetvalue(result_.get(), row, Column(column));
  }

 private:
  int Column(std::string_view name) const {
    return PQfnumber(result_.get(), std::string(name).c_str());
  }
  Result result_;
};

std::unique_ptr<CatalogResult> Query(PGconn* conn, const std::string& sql,
                                     const std::array<std::optional<std::string>, 2>& parameters,
                                     const std::vector<std::string>& secrets) {
  const char* values[2];
  for (std::size_t i = 0; i < 2; ++i) values[i] = parameters[i] ? parameters[i]->c_str() : nullptr;
  Result result(PQexecParams(conn, sql.c_str(), 2, nullptr, values, nullptr, nullptr, 0));
  if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
    std::string reason =
        TrimmedMessage(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn));
    bool lost = PQstatus(conn) != CONNECTION_OK;
    throw SourceError(
        HideSecrets((lost ? "lost the connection to " : "cannot read the catalog of ") +
                        ServerName(conn) + " while reading the schema: " + reason,
                    secrets) +
        (lost ? "; check that the server is running and try again" : ""));
  }
  return std::make_unique<LibpqResult>(std::move(result));
}

// The server and database names a template may show, read from the live
// connection (the socket folder when the host is a socket).
void DescribeConnection(PGconn* conn, Schema& schema) {
  if (const char* host = PQhost(conn)) schema.server = FromUtf8(host);
  if (const char* db = PQdb(conn)) schema.database = FromUtf8(db);
}

}  // namespace

Schema ReadPostgreSQL(const std::string& connection, const std::vector<std::string>& schema_names,
                      bool include_extensions) {
  std::vector<std::string> secrets = Secrets(connection);
  Connection conn = Connect(connection, secrets);
  Schema schema;
  DescribeConnection(conn.get(), schema);
  auto run = [&](const std::string& sql, const std::array<std::optional<std::string>, 2>& values) {
    return Query(conn.get(), sql, values, secrets);
  };
  ReadPostgreSQLCatalog(run, schema_names, include_extensions, schema);
  return schema;
}

bool IsPostgreSQLKeyValueText(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  std::size_t eq = text.find('=');
  if (start == std::string::npos || eq == std::string::npos || eq < start) return false;
  std::string key = text.substr(start, eq - start);
  key.erase(key.find_last_not_of(" \t") + 1);
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> defaults(PQconndefaults(),
                                                                        &PQconninfoFree);
  for (const PQconninfoOption* option = defaults.get(); option && option->keyword; ++option) {
    if (key == option->keyword) return true;
  }
  return false;
}

}  // namespace wendro::sources

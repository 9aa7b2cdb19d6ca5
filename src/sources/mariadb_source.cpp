// Connecting to a MariaDB or MySQL server and reading its catalog through
// the client library: the queries and what is made of their rows are the
// catalog reader's (mariadb_catalog.h), shared with the ODBC source; here
// are the connection, its options and the messages that name the server.
#include "sources/mariadb_source.h"

#include <errmsg.h>
#include <mysql.h>

#include <cstdlib>
#include <memory>

#include "sources/mariadb_catalog.h"
#include "sources/mariadb_query.h"
#include "sources/mariadb_uri.h"
#include "sources/source_messages.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

struct CloseConnection {
  void operator()(MYSQL* connection) const { mysql_close(connection); }
};
using Connection = std::unique_ptr<MYSQL, CloseConnection>;

bool IsLostConnection(unsigned number) {
  return number == CR_SERVER_LOST || number == CR_SERVER_GONE_ERROR ||
         number == CR_SERVER_LOST_EXTENDED;
}

class Reader {
 public:
  Reader(const std::string& uri, const std::vector<std::string>& database_names)
      : address_(ParseMariaDBUri(uri)), names_(database_names), secrets_(PasswordsIn(uri)) {
    if (address_.password) secrets_.push_back(*address_.password);
    if (const char* env = std::getenv("MYSQL_PWD")) secrets_.emplace_back(env);
  }

  Schema Read() {
    Connect();
    Schema schema;
    schema.server =
        FromUtf8(address_.host.empty() ? (address_.socket.empty() ? "localhost" : address_.socket)
                                       : address_.host);
    if (connection_->db) schema.database = FromUtf8(connection_->db);
    MYSQL* conn = connection_.get();
    MariaDBServerKind server{
        std::string_view(mysql_get_server_info(conn)).find("MariaDB") != std::string_view::npos,
        mysql_get_server_version(conn)};
    ReadMariaDBCatalog(
        [this](std::string_view sql, const std::vector<std::string>& parameters) {
          return Query(sql, parameters);
        },
        server, names_, schema);
    return schema;
  }

 private:
  // "the MySQL server at 127.0.0.1:3306, database "shop"": no user, no password.
  std::string ServerName() const {
    std::string name =
        address_.scheme == "mariadb" ? "the MariaDB server at " : "the MySQL server at ";
    if (!address_.socket.empty()) {
      name += "socket " + address_.socket;
    } else {
      name += address_.host.empty() ? "localhost" : address_.host;
      if (address_.port) name += ":" + std::to_string(address_.port);
    }
    if (!address_.database.empty()) name += ", database \"" + address_.database + "\"";
    return name;
  }

  [[noreturn]] void Fail(const std::string& text, const std::string& advice) const {
    throw SourceError(HideSecrets(OneLine(text), secrets_) + advice);
  }

  static const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
  }

  void Connect() {
    connection_.reset(mysql_init(nullptr));
    if (!connection_) throw SourceError("out of memory while connecting to MariaDB/MySQL");
    MYSQL* conn = connection_.get();
    unsigned timeout = 10;
    my_bool no_local_files = 0;
    mysql_optionsv(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_optionsv(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A server may ask the client for a local file; a schema reader never sends one.
    mysql_optionsv(conn, MYSQL_OPT_LOCAL_INFILE, &no_local_files);
    if (!address_.option_file.empty())
      mysql_optionsv(conn, MYSQL_READ_DEFAULT_FILE, address_.option_file.c_str());
    if (!address_.option_group.empty())
      mysql_optionsv(conn, MYSQL_READ_DEFAULT_GROUP, address_.option_group.c_str());
    if (!address_.socket.empty()) {
      unsigned protocol = MYSQL_PROTOCOL_SOCKET;
      mysql_optionsv(conn, MYSQL_OPT_PROTOCOL, &protocol);
    } else if (!address_.host.empty() && address_.host != "localhost") {
      unsigned protocol = MYSQL_PROTOCOL_TCP;
      mysql_optionsv(conn, MYSQL_OPT_PROTOCOL, &protocol);
    }
    const char* user = address_.user ? address_.user->c_str() : nullptr;
    const char* password = address_.password ? address_.password->c_str() : nullptr;
    if (!mysql_real_connect(conn, OrNull(address_.host), user, password, OrNull(address_.database),
                            address_.port, OrNull(address_.socket), 0)) {
      Fail("cannot connect to " + ServerName() + ": " + mysql_error(conn),
           "; check the host, port or socket, database name, user and password (from the URI, its "
           "option file "
           "or MYSQL_PWD)");
    }
  }

  MariaDBRows Query(std::string_view sql, const std::vector<std::string>& parameters) const {
    try {
      return RunMariaDBQuery(connection_.get(), sql, parameters);
    } catch (const MariaDBQueryError& error) {
      if (IsLostConnection(error.Number())) {
        Fail(
            "lost the connection to " + ServerName() + " while reading the schema: " + error.what(),
            "; check that the server is running and try again");
      }
      Fail("cannot read the catalog of " + ServerName() + ": " + error.what(),
           "; the user needs to see information_schema (any privilege on the objects shows them)");
    }
  }

  MariaDBAddress address_;
  std::vector<std::string> names_;
  std::vector<std::string> secrets_;
  Connection connection_;
};

}  // namespace

Schema ReadMariaDB(const std::string& uri, const std::vector<std::string>& database_names) {
  return Reader(uri, database_names).Read();
}

}  // namespace wendro::sources

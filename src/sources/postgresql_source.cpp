// Reading the catalog of a PostgreSQL database.
//
// The two queries return one row per column (or parameter), ordered so that
// the rows of one object follow each other; the reader starts a new
// descriptor whenever the object changes. An object with no columns still
// gives one row, with null column data, through the left joins.
#include "sources/postgresql_source.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "sources/column_field.h"
#include "sources/postgresql_types.h"
#include "sources/source_messages.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

// Objects of every schema but the system ones, or of the schemas in $1.
constexpr std::string_view kSchemaFilter = R"SQL(
  ($1::text[] IS NULL AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
   OR n.nspname = ANY ($1::text[])))SQL";

// A domain column is described by its base type.
constexpr std::string_view kRelationsQuery = R"SQL(
SELECT c.oid AS object_id, n.nspname, c.relname AS object_name, c.relkind IN ('v', 'm') AS is_view,
       a.attname, format_type(bt.oid, NULL) AS type_name,
       CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END AS typmod,
       a.attnotnull,
       a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false) AS is_identity,
       coalesce(a.attnum = ANY (pk.conkey), false) AS is_pk
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
LEFT JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
LEFT JOIN pg_catalog.pg_type bt ON bt.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END
LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
LEFT JOIN pg_catalog.pg_constraint pk ON pk.conrelid = c.oid AND pk.contype = 'p'
WHERE c.relkind IN ('r', 'p', 'f', 'v', 'm') AND)SQL";

constexpr std::string_view kRelationsOrder = R"SQL(
ORDER BY n.nspname COLLATE "C", c.relname COLLATE "C", c.oid, a.attnum)SQL";

// Routines that an extension brought in are left out: they are the
// extension's, not the application's.
constexpr std::string_view kRoutinesQuery = R"SQL(
SELECT p.oid AS object_id, n.nspname, p.proname AS object_name, p.prokind = 'p' AS is_procedure,
       oidvectortypes(p.proargtypes) AS argument_types, arg.name, format_type(bt.oid, NULL) AS type_name, arg.mode
FROM pg_catalog.pg_proc p
JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
LEFT JOIN LATERAL (
  SELECT o.ord, coalesce(p.proargnames[o.ord], '') AS name,
         coalesce(p.proargmodes[o.ord], 'i') AS mode, o.type_oid
  FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY AS o (type_oid, ord)
) arg ON true
LEFT JOIN pg_catalog.pg_type t ON t.oid = arg.type_oid
LEFT JOIN pg_catalog.pg_type bt ON bt.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END
WHERE p.prokind IN ('f', 'p')
  AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e
                  WHERE e.classid = 'pg_catalog.pg_proc'::regclass AND e.objid = p.oid AND e.deptype = 'e')
  AND)SQL";

constexpr std::string_view kRoutinesOrder = R"SQL(
ORDER BY n.nspname COLLATE "C", p.proname COLLATE "C",
         pg_get_function_identity_arguments(p.oid) COLLATE "C", p.oid, arg.ord)SQL";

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
  for (std::size_t i = 0, whole = secrets.size(); i < whole; ++i) {
    std::string secret = secrets[i];
    for (std::size_t start = 0; start < secret.size();) {
      std::size_t end = std::min(secret.find(' ', start), secret.size());
      if (end - start >= 3 && end - start < secret.size()) {
        secrets.push_back(secret.substr(start, end - start));
      }
      start = end + 1;
    }
  }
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

// A text[] literal holding the names, for a bound parameter.
std::string ArrayLiteral(const std::vector<std::string>& names) {
  std::string literal = "{";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) literal += ',';
    literal += '"';
    for (char c : names[i]) {
      if (c == '"' || c == '\\') literal += '\\';
      literal += c;
    }
    literal += '"';
  }
  return literal + "}";
}

Result Query(PGconn* conn, std::string_view head, std::string_view order,
             const std::vector<std::string>& schema_names,
             const std::vector<std::string>& secrets) {
  std::string sql = std::string(head) + std::string(kSchemaFilter) + std::string(order);
  std::string names = ArrayLiteral(schema_names);
  const char* params[] = {schema_names.empty() ? nullptr : names.c_str()};
  Result result(PQexecParams(conn, sql.c_str(), 1, nullptr, params, nullptr, nullptr, 0));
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
  return result;
}

// Reads one result row by column name.
class Row {
 public:
  Row(PGresult* result, int row) : result_(result), row_(row) {}
  bool IsNull(const char* column) const { return PQgetisnull(result_, row_, Column(column)); }
  std::string Text(const char* column) const { return PQgetvalue(result_, row_, Column(column)); }
  bool Bool(const char* column) const { return Text(column) == "t"; }
  int Int(const char* column) const { return std::atoi(PQgetvalue(result_, row_, Column(column))); }

 private:
  int Column(const char* name) const { return PQfnumber(result_, name); }
  PGresult* result_;
  int row_;
};

constexpr int32_t kUnlimitedSize = 2147483647;

// Sizes that a type modifier states: the length of character types, the
// precision and scale of numeric.
// Without one, varchar and bytea have no limit: they get the size of the
// long types, so a declaration never reads as one character.
void ApplyTypeModifier(ColumnFacts& facts, int typmod) {
  if (typmod < 0) {
    if (facts.type == "varchar" || facts.type == "varbinary") facts.size = kUnlimitedSize;
    return;
  }
  if (facts.type == "varchar" || facts.type == "char") {
    if (typmod >= 4) facts.size = typmod - 4;
  } else if (facts.type == "numeric" && typmod >= 4) {
    int packed = typmod - 4;
    facts.precision = static_cast<int16_t>((packed >> 16) & 0xffff);
    facts.scale =
        static_cast<int16_t>(((packed & 0x7ff) ^ 1024) - 1024);  // the scale may be negative
  }
}

ColumnFacts ColumnOf(const Row& row) {
  ColumnFacts facts;
  facts.name = row.Text("attname");
  facts.type = PostgreSQLTypeName(row.Text("type_name"));
  ApplyTypeModifier(facts, row.Int("typmod"));
  facts.is_pk = row.Bool("is_pk");
  facts.nullable = !row.Bool("attnotnull");
  facts.is_identity = row.Bool("is_identity");
  return facts;
}

enmTypeParam ParamMode(const std::string& mode) {
  switch (mode.empty() ? 'i' : mode[0]) {
    case 'o':
    case 't':
      return enmTypeParam::ParamOutput;
    case 'b':
      return enmTypeParam::ParamInputOutput;
    default:  // 'i' and variadic 'v'
      return enmTypeParam::ParamInput;
  }
}

template <typename Descriptor>
std::shared_ptr<Descriptor> NewDescriptor(const Row& row, const char* kind) {
  auto descriptor = Descriptor::create();
  descriptor->Name(FromUtf8(row.Text("object_name")));
  descriptor->KindText(FromUtf8(kind));
  descriptor->Owner(FromUtf8(row.Text("nspname")));
  return descriptor;
}

// Calls add_field for each row, and make_descriptor first for each row that
// starts a new object.
template <typename MakeDescriptor, typename AddField>
void ForEachObjectRow(PGresult* result, MakeDescriptor make_descriptor, AddField add_field) {
  std::shared_ptr<CFields> fields;
  std::string current_id;
  for (int i = 0; i < PQntuples(result); ++i) {
    Row row(result, i);
    std::string id = row.Text("object_id");
    if (!fields || id != current_id) {
      current_id = id;
      fields = make_descriptor(row);
    }
    add_field(row, *fields);
  }
}

void ReadRelations(PGconn* conn, const std::vector<std::string>& schema_names,
                   const std::vector<std::string>& secrets, Schema& schema) {
  Result result = Query(conn, kRelationsQuery, kRelationsOrder, schema_names, secrets);
  ForEachObjectRow(
      result.get(),
      [&](const Row& row) {
        if (row.Bool("is_view"))
          return schema.views.emplace_back(NewDescriptor<CView>(row, "VIEW"))->Fields();
        return schema.tables.emplace_back(NewDescriptor<CTable>(row, "TABLE"))->Fields();
      },
      [](const Row& row, CFields& fields) {
        if (!row.IsNull("attname")) fields.Add(MakeField(ColumnOf(row)));
      });
}

void ReadRoutines(PGconn* conn, const std::vector<std::string>& schema_names,
                  const std::vector<std::string>& secrets, Schema& schema) {
  Result result = Query(conn, kRoutinesQuery, kRoutinesOrder, schema_names, secrets);
  ForEachObjectRow(
      result.get(),
      [&](const Row& row) {
        const char* kind = row.Bool("is_procedure") ? "PROCEDURE" : "FUNCTION";
        auto& routine = schema.procedures.emplace_back(NewDescriptor<CProc>(row, kind));
        schema.routine_arguments[routine.get()] = row.Text("argument_types");
        return routine->Fields();
      },
      [](const Row& row, CFields& fields) {
        if (row.IsNull("mode")) return;  // a routine without parameters
        ColumnFacts facts;
        facts.name = row.Text("name");
        facts.type = PostgreSQLTypeName(row.Text("type_name"));
        ApplyTypeModifier(facts, -1);  // parameters carry no modifier
        facts.param = ParamMode(row.Text("mode"));
        fields.Add(MakeField(facts));
      });
}

// The server and database names a template may show, read from the live
// connection (the socket folder when the host is a socket).
void DescribeConnection(PGconn* conn, Schema& schema) {
  if (const char* host = PQhost(conn)) schema.server = FromUtf8(host);
  if (const char* db = PQdb(conn)) schema.database = FromUtf8(db);
}

}  // namespace

Schema ReadPostgreSQL(const std::string& connection, const std::vector<std::string>& schema_names) {
  std::vector<std::string> secrets = Secrets(connection);
  Connection conn = Connect(connection, secrets);
  Schema schema;
  DescribeConnection(conn.get(), schema);
  ReadRelations(conn.get(), schema_names, secrets, schema);
  ReadRoutines(conn.get(), schema_names, secrets, schema);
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

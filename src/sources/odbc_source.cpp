// Reading a schema through ODBC.
//
// Every catalog call's result is read by column number as ODBC 3 fixes them
// (TABLE_SCHEM is 2, TYPE_NAME of SQLColumns is 6, ...), except the
// driver-specific auto-increment column that some drivers add to SQLColumns,
// which is found by name. Text is read as UTF-8 through the narrow API.
#include "sources/odbc_source.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "sources/column_field.h"
#include "sources/mariadb_catalog.h"
#include "sources/model_lists.h"
#include "sources/odbc_connection_text.h"
#include "sources/postgresql_catalog.h"
#include "sources/postgresql_types.h"
#include "sources/relations.h"
#include "sources/source_messages.h"
#include "sources/type_constants.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The diagnostic records of a handle, on one line.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::string text;
  SQLCHAR state[6];
  SQLCHAR message[1024];
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  for (SQLSMALLINT i = 1; SQL_SUCCEEDED(
           SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length));
       ++i) {
    if (!text.empty()) text += "; ";
    text += reinterpret_cast<const char*>(message);
    text += " (";
    text += reinterpret_cast<const char*>(state);
    text += ")";
  }
  return text.empty() ? "no reason given by the driver" : OneLine(text);
}

// The values of a few keys of the connection string that name the data
// source, never its password: "DSN shop" or "driver SQLite3, database
// /srv/shop.db". Only the attributes read for sure are named.
std::string DataSourceName(const OdbcConnectionText& connection) {
  static const std::pair<const char*, const char*> kNaming[] = {
      {"dsn", "DSN"},     {"driver", "driver"}, {"server", "server"},     {"servername", "server"},
      {"host", "server"}, {"port", "port"},     {"database", "database"},
  };
  std::string name;
  for (const OdbcAttribute& attribute : connection.attributes) {
    for (const auto& [key, label] : kNaming) {
      if (Lower(attribute.key) == key) {
        name += (name.empty() ? "" : ", ") + std::string(label) + " " + attribute.value;
      }
    }
  }
  return name.empty() ? "the ODBC data source" : "the ODBC data source (" + name + ")";
}

// What no message may show: the passwords under every reading of the
// connection string, "password=" texts in it (libpq options that a driver
// passes on), and the words of those.
std::vector<std::string> Secrets(const OdbcConnectionText& read, const std::string& connection) {
  std::vector<std::string> secrets = read.secrets;
  for (std::string& written : PasswordsIn(connection)) secrets.push_back(std::move(written));
  AddWordsOfSecrets(secrets);
  return secrets;
}

class Statement {
 public:
  explicit Statement(SQLHDBC dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle_); }
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  SQLHSTMT get() const { return handle_; }
  bool Fetch() { return SQL_SUCCEEDED(last_ = SQLFetch(handle_)); }
  bool FetchFailed() const { return last_ != SQL_NO_DATA && !SQL_SUCCEEDED(last_); }

  std::optional<std::string> Text(SQLUSMALLINT column) const {
    std::string value;
    char buffer[1024];
    SQLLEN indicator = 0;
    SQLRETURN rc;
    while (SQL_SUCCEEDED(
        rc = SQLGetData(handle_, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator))) {
      if (indicator == SQL_NULL_DATA) return std::nullopt;
      std::size_t got =
          (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer))
              ? sizeof buffer - 1
              : static_cast<std::size_t>(indicator);
      value.append(buffer, got);
      if (rc == SQL_SUCCESS) break;
    }
    return value;
  }
  std::string TextOr(SQLUSMALLINT column, std::string fallback = "") const {
    return Text(column).value_or(std::move(fallback));
  }
  // Read as 64 bits: a longtext's COLUMN_SIZE (2^32-1) does not fit in 32.
  std::optional<long> Number(SQLUSMALLINT column) const {
    SQLBIGINT value = 0;
    SQLLEN indicator = 0;
    if (!SQL_SUCCEEDED(SQLGetData(handle_, column, SQL_C_SBIGINT, &value, 0, &indicator)) ||
        indicator == SQL_NULL_DATA) {
      return std::nullopt;
    }
    return value;
  }
  // The number of the result column with this name (any letter case), or 0.
  SQLUSMALLINT ColumnNamed(std::string_view wanted) const {
    SQLSMALLINT count = 0;
    SQLNumResultCols(handle_, &count);
    for (SQLSMALLINT i = 1; i <= count; ++i) {
      SQLCHAR name[128];
      SQLSMALLINT length = 0;
      SQLColAttribute(handle_, static_cast<SQLUSMALLINT>(i), SQL_DESC_NAME, name, sizeof name,
                      &length, nullptr);
      if (Lower(reinterpret_cast<const char*>(name)) == wanted) return static_cast<SQLUSMALLINT>(i);
    }
    return 0;
  }

 private:
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
  SQLRETURN last_ = SQL_SUCCESS;
};

// The databases whose type names wendro knows from their native sources.
enum class Dialect { kOther, kMariaDB, kPostgreSQL, kSQLite };

const char* const kCatalogFunctions[] = {"SQLTables", "SQLColumns", "SQLPrimaryKeys",
                                         "SQLProcedures", "SQLProcedureColumns"};
const SQLUSMALLINT kCatalogFunctionIds[] = {SQL_API_SQLTABLES, SQL_API_SQLCOLUMNS,
                                            SQL_API_SQLPRIMARYKEYS, SQL_API_SQLPROCEDURES,
                                            SQL_API_SQLPROCEDURECOLUMNS};

// The object a catalog row belongs to: its schema (empty for a database
// without schemas) and name.
using ObjectKey = std::pair<std::string, std::string>;

struct Column {
  std::string name;
  std::string type_name;
  std::optional<long> size, digits;
  bool nullable = true;
  bool auto_increment = false;
  std::string declared;       // TYPE_NAME as the driver gives it
  std::string default_value;  // COLUMN_DEF
  std::string remarks;        // REMARKS
  bool computed = false;
};

struct TableEntry {
  std::shared_ptr<CDescriptor> descriptor;
  bool is_view = false;
  std::vector<Column> columns;
};

// A query's result fetched whole as text: its column names and its rows.
struct FetchedRows {
  std::vector<std::string> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;
};

FetchedRows FetchAll(Statement& statement) {
  FetchedRows fetched;
  SQLSMALLINT count = 0;
  SQLNumResultCols(statement.get(), &count);
  for (SQLSMALLINT i = 1; i <= count; ++i) {
    SQLCHAR name[128];
    SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeCol(statement.get(), static_cast<SQLUSMALLINT>(i), name, sizeof name, &length, &type,
                   &size, &digits, &nullable);
    fetched.columns.emplace_back(reinterpret_cast<const char*>(name));
  }
  while (statement.Fetch()) {
    auto& row = fetched.rows.emplace_back();
    for (SQLSMALLINT i = 1; i <= count; ++i) {
      row.push_back(statement.Text(static_cast<SQLUSMALLINT>(i)));
    }
  }
  return fetched;
}

// The rows of a PostgreSQL catalog query, read by column name.
class OdbcResult final : public CatalogResult {
 public:
  explicit OdbcResult(FetchedRows fetched) : rows_(std::move(fetched.rows)) {
    for (std::size_t i = 0; i < fetched.columns.size(); ++i) columns_[fetched.columns[i]] = i;
  }
  int Rows() const override { return static_cast<int>(rows_.size()); }
  bool IsNull(int row, std::string_view column) const override { return !Cell(row, column); }
  std::string Text(int row, std::string_view column) const override {
    return Cell(row, column).value_or("");
  }

 private:
  const std::optional<std::string>& Cell(int row, std::string_view column) const {
    return rows_.at(static_cast<std::size_t>(row)).at(columns_.at(std::string(column)));
  }
  std::map<std::string, std::size_t> columns_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
};

class Reader {
 public:
  Reader(const std::string& connection, const std::vector<std::string>& schema_names,
         bool include_extensions)
      : connection_(connection),
        schema_names_(schema_names.begin(), schema_names.end()),
        schema_name_list_(schema_names),
        include_extensions_(include_extensions),
        secrets_(Secrets(ReadOdbcConnectionText(connection), connection)),
        source_name_(DataSourceName(ReadOdbcConnectionText(connection))) {}

  ~Reader() {
    if (connected_) SQLDisconnect(dbc_);
    if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  Schema Read() {
    Connect();
    RequireCatalogFunctions();
    Schema schema;
    DescribeConnection(schema);
    if (dialect_ == Dialect::kPostgreSQL) {
      // The server's catalog says what the catalog functions cannot (domains,
      // enums, arrays, comments, checks, partitions, extensions' objects):
      // it is read as the native source reads it, through this connection.
      auto run = [this](const std::string& sql,
                        const std::array<std::optional<std::string>, 2>& values) {
        return CatalogQuery(sql, values);
      };
      ReadPostgreSQLCatalog(run, schema_name_list_, include_extensions_, schema);
      return schema;
    }
    if (dialect_ == Dialect::kMariaDB) {
      // The driver's catalog functions cannot tell AUTO_INCREMENT, generated
      // columns, enum and set labels, checks or a bit(n)'s n: information_schema
      // is read as the native source reads it, through this connection.
      auto run = [this](std::string_view sql, const std::vector<std::string>& values) {
        FetchedRows fetched = BoundQuery(std::string(sql), std::vector<std::optional<std::string>>(
                                                               values.begin(), values.end()));
        return MariaDBRows(std::move(fetched.columns), std::move(fetched.rows));
      };
      ReadMariaDBCatalog(run, mariadb_server_, schema_name_list_, schema);
      schema.database = CurrentMariaDBDatabase();
      return schema;
    }
    ReadTables(schema);
    ReadProcedures(schema);
    CompleteRelations(schema);
    return schema;
  }

 private:
  [[noreturn]] void Fail(const std::string& what, const std::string& reason,
                         const std::string& advice) const {
    throw SourceError(HideSecrets(what + " " + source_name_ + ": " + reason, secrets_) + advice);
  }

  void Connect() {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_))) {
      throw SourceError("the ODBC driver manager cannot start; check the unixODBC installation");
    }
    SQLRETURN rc = SQLDriverConnect(
        dbc_, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connection_.c_str())), SQL_NTS,
        nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
      Fail("cannot connect to", Diagnostics(SQL_HANDLE_DBC, dbc_),
           "; check the DSN (odbcinst -q -s lists them) or the Driver name (odbcinst -q -d), and "
           "the server, "
           "database, user and password");
    }
    connected_ = true;
    std::string dbms = Lower(Info(SQL_DBMS_NAME));
    if (dbms.find("postgres") != std::string::npos) dialect_ = Dialect::kPostgreSQL;
    if (dbms.find("sqlite") != std::string::npos) dialect_ = Dialect::kSQLite;
    if (dbms.find("mariadb") != std::string::npos || dbms.find("mysql") != std::string::npos) {
      dialect_ = Dialect::kMariaDB;
      mariadb_server_ = {dbms.find("mariadb") != std::string::npos,
                         ServerVersion(Info(SQL_DBMS_VER))};
    }
  }

  // The driver names the database of a connection without one "null", as
  // if that were its name: the server tells.
  std::optional<Text> CurrentMariaDBDatabase() const {
    FetchedRows current = BoundQuery("SELECT DATABASE()", {});
    if (current.rows.empty() || !current.rows[0].at(0)) return std::nullopt;
    return FromUtf8(*current.rows[0][0]);
  }

  // SQL_DBMS_VER reads "##.##.####" (major, minor, release).
  static unsigned long ServerVersion(const std::string& text) {
    unsigned long version = 0;
    std::size_t at = 0;
    for (unsigned long scale : {10000UL, 100UL, 1UL}) {
      std::size_t end = text.find('.', at);
      version += std::strtoul(text.substr(at, end - at).c_str(), nullptr, 10) * scale;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return version;
  }

  std::string Info(SQLUSMALLINT what) const {
    char buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc_, what, buffer, sizeof buffer, &length))) return "";
    return buffer;
  }

  void RequireCatalogFunctions() {
    SQLUSMALLINT supported[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE] = {};
    if (!SQL_SUCCEEDED(SQLGetFunctions(dbc_, SQL_API_ODBC3_ALL_FUNCTIONS, supported))) return;
    for (std::size_t i = 0; i < std::size(kCatalogFunctionIds); ++i) {
      if (!SQL_FUNC_EXISTS(supported, kCatalogFunctionIds[i])) {
        Fail("cannot read the schema of",
             std::string("its driver does not offer ") + kCatalogFunctions[i],
             "; wendro reads schemas through the catalog functions SQLTables, SQLColumns, "
             "SQLPrimaryKeys, "
             "SQLProcedures and SQLProcedureColumns: use a driver that has them, or a schema file "
             "(--schema)");
      }
    }
  }

  void DescribeConnection(Schema& schema) const {
    std::string server = Info(SQL_SERVER_NAME);
    std::string database = Info(SQL_DATABASE_NAME);
    if (!server.empty()) schema.server = FromUtf8(server);
    if (!database.empty()) schema.database = FromUtf8(database);
  }

  void Check(SQLRETURN rc, const Statement& statement, const char* function) const {
    if (!SQL_SUCCEEDED(rc)) {
      Fail(std::string("cannot read the schema (") + function + ") of",
           Diagnostics(SQL_HANDLE_STMT, statement.get()),
           "; check that the database is reachable and readable, and try again");
    }
  }
  void CheckFetch(const Statement& statement, const char* function) const {
    if (statement.FetchFailed()) Check(SQL_ERROR, statement, function);
  }

  // SQLite has one schema, and ignores schema names as its native source does.
  bool Wanted(const std::string& schema) const {
    if (dialect_ == Dialect::kSQLite) return true;
    if (!schema_names_.empty()) return schema_names_.count(schema) > 0;
    if (dialect_ == Dialect::kPostgreSQL) {
      return schema != "information_schema" && schema != "pg_catalog" && !schema.starts_with("pg_");
    }
    return true;
  }
  bool WantedObject(const std::string& schema, const std::string& name) const {
    if (dialect_ == Dialect::kSQLite && Lower(name).starts_with("sqlite_")) return false;
    return Wanted(schema);
  }

  static SQLCHAR* Pattern(const char* text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text));
  }

  void ReadTables(Schema& schema) {
    std::vector<TableEntry> entries;
    std::map<ObjectKey, std::size_t> index;
    {
      Statement tables(dbc_);
      Check(SQLTables(tables.get(), nullptr, 0, Pattern("%"), SQL_NTS, Pattern("%"), SQL_NTS,
                      Pattern("TABLE,VIEW"), SQL_NTS),
            tables, "SQLTables");
      while (tables.Fetch()) {
        std::string owner = tables.TextOr(2), name = tables.TextOr(3), type = tables.TextOr(4);
        if (!WantedObject(owner, name)) continue;
        TableEntry entry;
        entry.is_view = type == "VIEW";
        if (entry.is_view) {
          entry.descriptor = CView::create();
        } else {
          entry.descriptor = CTable::create();
        }
        entry.descriptor->Name(FromUtf8(name));
        entry.descriptor->KindText(entry.is_view ? u"VIEW" : u"TABLE");
        entry.descriptor->Owner(FromUtf8(owner));
        index[{owner, name}] = entries.size();
        entries.push_back(std::move(entry));
      }
      CheckFetch(tables, "SQLTables");
    }
    ReadColumns(entries, index);
    for (TableEntry& entry : entries) {
      if (dialect_ == Dialect::kSQLite) ReadSQLitePragmaColumns(entry);
      std::set<std::string> keys =
          entry.is_view ? std::set<std::string>{} : PrimaryKey(*entry.descriptor);
      AddFields(entry, keys);
      if (entry.is_view) {
        schema.views.push_back(std::static_pointer_cast<CView>(entry.descriptor));
        continue;
      }
      auto table = std::static_pointer_cast<CTable>(entry.descriptor);
      table->ForeignKeys(ForeignKeys(*table));
      table->Indexes(Indexes(*table, keys));
      schema.tables.push_back(std::move(table));
    }
  }

  // One call for the columns of every table; rows of objects that SQLTables
  // did not give (such as a driver's sequences or indexes) are skipped.
  void ReadColumns(std::vector<TableEntry>& entries,
                   const std::map<ObjectKey, std::size_t>& index) {
    Statement columns(dbc_);
    Check(SQLColumns(columns.get(), nullptr, 0, Pattern("%"), SQL_NTS, Pattern("%"), SQL_NTS,
                     nullptr, 0),
          columns, "SQLColumns");
    SQLUSMALLINT auto_increment = columns.ColumnNamed("auto_increment");
    if (!auto_increment) auto_increment = columns.ColumnNamed("is_autoincrement");
    while (columns.Fetch()) {
      auto it = index.find({columns.TextOr(2), columns.TextOr(3)});
      if (it == index.end()) continue;
      Column column;
      column.name = columns.TextOr(4);
      column.declared = columns.TextOr(6);
      column.type_name = Lower(column.declared);
      column.size = columns.Number(7);
      column.digits = columns.Number(9);
      column.nullable = columns.Number(11).value_or(SQL_NULLABLE) != SQL_NO_NULLS;
      column.remarks = columns.TextOr(12);
      column.default_value = columns.TextOr(13);
      if (auto_increment) {
        std::string flag = Lower(columns.TextOr(auto_increment));
        column.auto_increment = flag == "1" || flag == "yes" || flag == "true";
      }
      entries[it->second].columns.push_back(std::move(column));
    }
    CheckFetch(columns, "SQLColumns");
  }

  // Runs one query of the PostgreSQL catalog reader: its $1 and $2 become
  // bound parameters, each place its own.
  std::unique_ptr<CatalogResult> CatalogQuery(
      const std::string& sql, const std::array<std::optional<std::string>, 2>& values) const {
    std::string text;
    std::vector<std::optional<std::string>> bound;
    for (std::size_t at = 0; at < sql.size(); ++at) {
      if (sql[at] == '$' && at + 1 < sql.size() && (sql[at + 1] == '1' || sql[at + 1] == '2')) {
        bound.push_back(values[sql[at + 1] - '1']);
        text += '?';
        ++at;
      } else {
        text += sql[at];
      }
    }
    return std::make_unique<OdbcResult>(BoundQuery(text, bound));
  }

  // Runs `sql` with `values` bound to its '?' marks in order, as texts
  // (nullopt for a null), and fetches every row.
  FetchedRows BoundQuery(const std::string& sql,
                         const std::vector<std::optional<std::string>>& values) const {
    Statement statement(dbc_);
    std::vector<SQLLEN> lengths(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::optional<std::string>& value = values[i];
      lengths[i] = value ? static_cast<SQLLEN>(value->size()) : SQL_NULL_DATA;
      Check(SQLBindParameter(statement.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                             SQL_C_CHAR, SQL_VARCHAR, value ? value->size() : 1, 0,
                             value ? Pattern(value->c_str()) : nullptr, 0, &lengths[i]),
            statement, "SQLExecDirect");
    }
    Check(SQLExecDirect(statement.get(), Pattern(sql.c_str()), SQL_NTS), statement,
          "SQLExecDirect");
    FetchedRows fetched = FetchAll(statement);
    CheckFetch(statement, "SQLExecDirect");
    return fetched;
  }

  // The owner and name of a table as the catalog functions take them.
  struct CatalogName {
    std::string owner, name;
    explicit CatalogName(const CDescriptor& table)
        : owner(ToUtf8(table.Owner())), name(ToUtf8(table.Name())) {}
    SQLCHAR* Owner() const { return owner.empty() ? nullptr : Pattern(owner.c_str()); }
    SQLSMALLINT OwnerLength() const { return owner.empty() ? 0 : SQL_NTS; }
    SQLCHAR* Name() const { return Pattern(name.c_str()); }
  };

  // SQLite's driver leaves the generated columns out of SQLColumns, and
  // gives a default without its quotes and "NULL" for none: the pragma that
  // says both as the native source reads them is read through the same
  // connection, and each generated column is put at its place among the
  // others.
  void ReadSQLitePragmaColumns(TableEntry& entry) const {
    std::string name = ToUtf8(entry.descriptor->Name());
    Statement pragma(dbc_);
    SQLLEN length = static_cast<SQLLEN>(name.size());
    Check(SQLBindParameter(pragma.get(), 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, name.size(),
                           0, Pattern(name.c_str()), length, &length),
          pragma, "SQLExecDirect");
    Check(SQLExecDirect(pragma.get(),
                        Pattern("select cid, name, type, \"notnull\", dflt_value, hidden in (2, 3) "
                                "from pragma_table_xinfo(?) where hidden <> 1 order by cid"),
                        SQL_NTS),
          pragma, "SQLExecDirect");
    while (pragma.Fetch()) {
      std::string column_name = pragma.TextOr(2);
      std::string default_value = pragma.TextOr(5);
      if (pragma.Number(6).value_or(0) == 0) {
        for (Column& listed : entry.columns) {
          if (listed.name == column_name) listed.default_value = default_value;
        }
        continue;
      }
      Column column;
      column.name = column_name;
      column.declared = pragma.TextOr(3);
      column.type_name = Lower(column.declared);
      column.nullable = pragma.Number(4).value_or(0) == 0;
      column.default_value = default_value;
      column.computed = true;
      auto at = static_cast<std::size_t>(std::max(0L, pragma.Number(1).value_or(0)));
      auto& columns = entry.columns;
      columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(std::min(at, columns.size())),
                     std::move(column));
    }
    CheckFetch(pragma, "SQLExecDirect");
  }

  // The rules of SQLForeignKeys in SQL's words.
  static const char* ReferentialAction(std::optional<long> rule) {
    switch (rule.value_or(SQL_NO_ACTION)) {
      case SQL_CASCADE:
        return "CASCADE";
      case SQL_RESTRICT:
        return "RESTRICT";
      case SQL_SET_NULL:
        return "SET NULL";
      case SQL_SET_DEFAULT:
        return "SET DEFAULT";
      default:
        return "NO ACTION";
    }
  }

  // The keys the table holds, one row per column; a KEY_SEQ of 1 starts
  // the next key.
  std::vector<std::shared_ptr<CForeignKey>> ForeignKeys(const CTable& table) const {
    CatalogName name(table);
    Statement rows(dbc_);
    Check(SQLForeignKeys(rows.get(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, name.Owner(),
                         name.OwnerLength(), name.Name(), SQL_NTS),
          rows, "SQLForeignKeys");
    std::vector<std::shared_ptr<CForeignKey>> keys;
    while (rows.Fetch()) {
      if (keys.empty() || rows.Number(9).value_or(1) == 1) {
        auto& key = keys.emplace_back(CForeignKey::create());
        key->Name(FromUtf8(rows.TextOr(12)));
        key->Owner(table.Owner());
        key->Table(table.Name());
        key->ReferencedOwner(FromUtf8(rows.TextOr(2)));
        key->ReferencedTable(FromUtf8(rows.TextOr(3)));
        key->UpdateRule(FromUtf8(ReferentialAction(rows.Number(10))));
        key->DeleteRule(FromUtf8(ReferentialAction(rows.Number(11))));
      }
      CForeignKey& key = *keys.back();
      Append(key, &CForeignKey::Columns, &CForeignKey::Columns, FromUtf8(rows.TextOr(8)));
      Append(key, &CForeignKey::ReferencedColumns, &CForeignKey::ReferencedColumns,
             FromUtf8(rows.TextOr(4)));
    }
    CheckFetch(rows, "SQLForeignKeys");
    return keys;
  }

  // The table's indexes, one row per column (the table's statistics row
  // is no index). ODBC does not tell the primary key's index: it is the
  // unique one on exactly the key's columns.
  std::vector<std::shared_ptr<CIndex>> Indexes(const CTable& table,
                                               const std::set<std::string>& key) const {
    CatalogName name(table);
    Statement rows(dbc_);
    Check(SQLStatistics(rows.get(), nullptr, 0, name.Owner(), name.OwnerLength(), name.Name(),
                        SQL_NTS, SQL_INDEX_ALL, SQL_QUICK),
          rows, "SQLStatistics");
    std::vector<std::shared_ptr<CIndex>> indexes;
    std::map<std::string, std::shared_ptr<CIndex>> by_name;
    while (rows.Fetch()) {
      if (rows.Number(7).value_or(SQL_TABLE_STAT) == SQL_TABLE_STAT) continue;
      std::string index_name = rows.TextOr(6);
      auto& index = by_name[index_name];
      if (!index) {
        index = indexes.emplace_back(CIndex::create());
        index->Name(FromUtf8(index_name));
        index->IsUnique(rows.Number(4).value_or(1) == SQL_FALSE);
      }
      Append(*index, &CIndex::Columns, &CIndex::Columns, FromUtf8(rows.TextOr(9)));
    }
    CheckFetch(rows, "SQLStatistics");
    // SQLite's driver gives the row id key an index of its own
    // (sqlite_autoindex_0); SQLite has none, as a real automatic index is
    // named after its table.
    if (dialect_ == Dialect::kSQLite) {
      std::erase_if(indexes, [&](const std::shared_ptr<CIndex>& index) {
        std::string index_name = ToUtf8(index->Name());
        return index_name.starts_with("sqlite_autoindex_") &&
               !index_name.starts_with("sqlite_autoindex_" + name.name + "_");
      });
    }
    for (const auto& index : indexes) {
      std::set<std::string> columns;
      for (const Text& column : index->Columns()) columns.insert(ToUtf8(column));
      index->IsPrimary(index->IsUnique() && !key.empty() && columns == key &&
                       columns.size() == index->Columns().size());
    }
    return indexes;
  }

  std::set<std::string> PrimaryKey(const CDescriptor& table) const {
    CatalogName name(table);
    Statement keys(dbc_);
    Check(SQLPrimaryKeys(keys.get(), nullptr, 0, name.Owner(), name.OwnerLength(), name.Name(),
                         SQL_NTS),
          keys, "SQLPrimaryKeys");
    std::set<std::string> columns;
    while (keys.Fetch()) columns.insert(keys.TextOr(4));
    CheckFetch(keys, "SQLPrimaryKeys");
    return columns;
  }

  // The field facts of a column as the native source of the dialect would
  // give them.
  ColumnFacts FactsOf(const Column& column) const {
    ColumnFacts facts;
    facts.name = column.name;
    facts.nullable = column.nullable;
    facts.is_identity = column.auto_increment;
    facts.native_type = column.declared;
    facts.default_value = column.default_value;
    facts.comment = column.remarks;
    facts.is_computed = column.computed;
    if (dialect_ == Dialect::kSQLite) {
      // The driver's TYPE_NAME is the declared type, read as the native
      // source reads it.
      DeclaredType declared = ParseDeclaredType(column.type_name);
      TypeConstants constants = TypeConstantsFor(declared.base, declared.first.has_value());
      ApplyDeclaredSizes(declared, constants);
      facts.type = declared.base;
      facts.constants = constants;
      return facts;
    }
    std::string base = column.type_name.substr(0, column.type_name.find('('));
    base.erase(base.find_last_not_of(" ") + 1);
    facts.type = base;
    ApplyReportedSizes(facts, column);
    return facts;
  }

  // The driver's COLUMN_SIZE is the length of character and binary types
  // (none, or a negative one, for a type without limit) and the precision
  // of exact numbers, whose DECIMAL_DIGITS is the scale.
  static void ApplyReportedSizes(ColumnFacts& facts, const Column& column) {
    static const std::set<std::string> kSized = {"char",     "varchar", "nchar",
                                                 "nvarchar", "binary",  "varbinary"};
    if (kSized.count(facts.type)) {
      facts.size = column.size.value_or(0) > 0 ? static_cast<int32_t>(*column.size) : kLongSize;
    } else if (facts.type == "numeric" || facts.type == "decimal") {
      if (column.size) facts.precision = static_cast<int16_t>(*column.size);
      if (column.digits) facts.scale = static_cast<int16_t>(*column.digits);
    }
  }

  void AddFields(TableEntry& entry, const std::set<std::string>& keys) const {
    // SQLite's row id: a key of one column declared INTEGER.
    bool rowid_key = dialect_ == Dialect::kSQLite && !entry.is_view && keys.size() == 1;
    for (const Column& column : entry.columns) {
      ColumnFacts facts = FactsOf(column);
      facts.is_pk = keys.count(column.name) > 0;
      if (rowid_key && facts.is_pk && column.type_name == "integer") facts.is_identity = true;
      entry.descriptor->Fields()->Add(MakeField(facts));
    }
  }

  void ReadProcedures(Schema& schema) {
    std::map<ObjectKey, std::vector<std::shared_ptr<CProc>>> overloads;
    {
      Statement procedures(dbc_);
      Check(
          SQLProcedures(procedures.get(), nullptr, 0, Pattern("%"), SQL_NTS, Pattern("%"), SQL_NTS),
          procedures, "SQLProcedures");
      while (procedures.Fetch()) {
        std::string owner = procedures.TextOr(2), name = procedures.TextOr(3);
        if (!Wanted(owner)) continue;
        auto procedure = CProc::create();
        procedure->Name(FromUtf8(name));
        procedure->TypeProcedure(procedures.Number(8).value_or(SQL_PT_PROCEDURE) == SQL_PT_FUNCTION
                                     ? u"FUNCTION"
                                     : u"PROCEDURE");
        procedure->Owner(FromUtf8(owner));
        overloads[{owner, name}].push_back(procedure);
        schema.procedures.push_back(procedure);
      }
      CheckFetch(procedures, "SQLProcedures");
    }
    if (!schema.procedures.empty()) ReadParameters(overloads);
  }

  // The parameters of every procedure in one call. Procedures of one name
  // (overloads) follow each other; a parameter position that does not grow
  // starts the next one.
  void ReadParameters(std::map<ObjectKey, std::vector<std::shared_ptr<CProc>>>& overloads) const {
    Statement parameters(dbc_);
    // A null column pattern, not "%": some drivers match "%" against nothing.
    Check(SQLProcedureColumns(parameters.get(), nullptr, 0, Pattern("%"), SQL_NTS, Pattern("%"),
                              SQL_NTS, nullptr, 0),
          parameters, "SQLProcedureColumns");
    std::map<ObjectKey, std::pair<std::size_t, long>> position;  // overload and last ordinal
    while (parameters.Fetch()) {
      ObjectKey key{parameters.TextOr(2), parameters.TextOr(3)};
      auto it = overloads.find(key);
      if (it == overloads.end()) continue;
      std::optional<enmTypeParam> mode = ParamMode(parameters.Number(5).value_or(SQL_PARAM_INPUT));
      long ordinal = parameters.Number(18).value_or(0);
      auto [slot, inserted] = position.try_emplace(key, 0, ordinal);
      if (!inserted && ordinal <= slot->second.second) ++slot->second.first;
      slot->second.second = ordinal;
      if (!mode || slot->second.first >= it->second.size()) continue;
      Column column;
      column.name = parameters.TextOr(4);
      column.type_name = Lower(parameters.TextOr(7));
      column.size = parameters.Number(8);
      column.digits = parameters.Number(10);
      ColumnFacts facts = FactsOf(column);
      facts.param = *mode;
      it->second[slot->second.first]->Fields()->Add(MakeField(facts));
    }
    CheckFetch(parameters, "SQLProcedureColumns");
  }

  // The return value is no parameter; a result column is an output.
  static std::optional<enmTypeParam> ParamMode(long column_type) {
    switch (column_type) {
      case SQL_PARAM_INPUT:
        return enmTypeParam::ParamInput;
      case SQL_PARAM_INPUT_OUTPUT:
        return enmTypeParam::ParamInputOutput;
      case SQL_PARAM_OUTPUT:
      case SQL_RESULT_COL:
        return enmTypeParam::ParamOutput;
      default:
        return std::nullopt;
    }
  }

  static constexpr int32_t kLongSize = 2147483647;

  std::string connection_;
  std::set<std::string> schema_names_;
  std::vector<std::string> schema_name_list_;  // as given, for the servers' catalog readers
  bool include_extensions_ = false;
  std::vector<std::string> secrets_;
  std::string source_name_;
  SQLHENV env_ = SQL_NULL_HENV;
  SQLHDBC dbc_ = SQL_NULL_HDBC;
  bool connected_ = false;
  Dialect dialect_ = Dialect::kOther;
  MariaDBServerKind mariadb_server_;
};

}  // namespace

Schema ReadOdbc(const std::string& connection, const std::vector<std::string>& schema_names,
                bool include_extensions) {
  return Reader(connection, schema_names, include_extensions).Read();
}

}  // namespace wendro::sources

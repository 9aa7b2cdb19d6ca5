// Every column is selected under a lower-case alias, since the two
// servers spell information_schema's own column names differently.
#include "sources/mariadb_catalog.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "sources/column_field.h"
#include "sources/mariadb_constraints.h"
#include "sources/mariadb_types.h"
#include "sources/relations.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

// The objects of the named databases (one '?' each), or of the connection's
// database, or of every database but the system ones. `column` is the one
// that holds the database name.
std::string DatabaseFilter(std::string_view column, std::size_t names) {
  // Builds the condition that follows a query's WHERE or AND. For TABLE_SCHEMA and 2 names it is
  // "TABLE_SCHEMA IN (?, ?)".
  std::string sql(column);
  if (names == 0) {
    // With no database selected DATABASE() is NULL, the first comparison cannot be true, and the
    // part after OR applies. AND binds tighter than OR, so the exclusion list belongs to that part
    // alone. The outer parentheses keep the OR from escaping the conditions that some queries put
    // in front.
    return "(" + sql + " = DATABASE() OR DATABASE() IS NULL AND " + sql +
           " NOT IN ('information_schema', 'mysql', 'performance_schema', 'sys'))";
  }
  sql += " IN (";
  for (std::size_t i = 0; i < names; ++i) sql += i ? ", ?" : "?";
  return sql + ")";
}

// Ends in "AND " because Query appends the filter directly. System-versioned tables have a type of
// their own and would be missing if only 'BASE TABLE' were listed.
constexpr std::string_view kObjectsQuery = R"SQL(
SELECT TABLE_SCHEMA AS object_schema, TABLE_NAME AS object_name, TABLE_TYPE AS object_type,
       TABLE_COMMENT AS object_comment
FROM information_schema.TABLES
WHERE TABLE_TYPE IN ('BASE TABLE', 'VIEW', 'SYSTEM VERSIONED') AND )SQL";
// BINARY sorts by bytes, so the order does not depend on the server's collation.
constexpr std::string_view kObjectsOrder = " ORDER BY BINARY TABLE_SCHEMA, BINARY TABLE_NAME";

constexpr std::string_view kColumnsQuery = R"SQL(
SELECT TABLE_SCHEMA AS object_schema, TABLE_NAME AS object_name, COLUMN_NAME AS column_name,
       DATA_TYPE AS data_type, COLUMN_TYPE AS column_type, CHARACTER_MAXIMUM_LENGTH AS max_length,
       NUMERIC_PRECISION AS numeric_precision, NUMERIC_SCALE AS numeric_scale, IS_NULLABLE AS is_nullable,
       EXTRA AS extra, COLUMN_DEFAULT AS column_default, COLUMN_COMMENT AS column_comment
FROM information_schema.COLUMNS
WHERE )SQL";
// ORDINAL_POSITION matters because fields are added to their object in row order.
constexpr std::string_view kColumnsOrder =
    " ORDER BY BINARY TABLE_SCHEMA, BINARY TABLE_NAME, ORDINAL_POSITION";

// COLUMN_KEY may say PRI for a unique key when a table has no primary key;
// the index named PRIMARY is the primary key itself.
constexpr std::string_view kIndexesQuery = R"SQL(
SELECT TABLE_SCHEMA AS object_schema, TABLE_NAME AS object_name, INDEX_NAME AS index_name,
       NON_UNIQUE AS non_unique, COLUMN_NAME AS column_name
FROM information_schema.STATISTICS
WHERE )SQL";
// There is one row per index column. Sorting by index name keeps the rows of an index together, as
// AddMariaDBIndexes needs, and SEQ_IN_INDEX puts its columns in key order.
constexpr std::string_view kIndexesOrder =
    " ORDER BY BINARY TABLE_SCHEMA, BINARY TABLE_NAME, BINARY INDEX_NAME, SEQ_IN_INDEX";

// The columns come from one view and the update and delete rules from the other. The table name is
// part of the join so that equal constraint names on two tables do not mix. KEY_COLUMN_USAGE also
// lists primary and unique keys, which have no referenced table and are dropped by the WHERE.
constexpr std::string_view kForeignKeysQuery = R"SQL(
SELECT k.TABLE_SCHEMA AS object_schema, k.TABLE_NAME AS object_name, k.CONSTRAINT_NAME AS constraint_name,
       k.COLUMN_NAME AS column_name, k.REFERENCED_TABLE_SCHEMA AS referenced_schema,
       k.REFERENCED_TABLE_NAME AS referenced_table, k.REFERENCED_COLUMN_NAME AS referenced_column,
       r.UPDATE_RULE AS update_rule, r.DELETE_RULE AS delete_rule
FROM information_schema.KEY_COLUMN_USAGE k
JOIN information_schema.REFERENTIAL_CONSTRAINTS r
  ON r.CONSTRAINT_SCHEMA = k.CONSTRAINT_SCHEMA AND r.TABLE_NAME = k.TABLE_NAME
     AND r.CONSTRAINT_NAME = k.CONSTRAINT_NAME
WHERE k.REFERENCED_TABLE_NAME IS NOT NULL AND )SQL";
// Keeps the rows of a key together and its columns in order, which AddMariaDBForeignKeys relies
// on.
constexpr std::string_view kForeignKeysOrder =
    " ORDER BY BINARY k.TABLE_SCHEMA, BINARY k.TABLE_NAME, BINARY k.CONSTRAINT_NAME, "
    "k.ORDINAL_POSITION";

// MariaDB names a check per table (a column's check is named after the
// column) and lists its table here. MySQL (from 8.0.16) names checks per
// database and lists their tables only among the table constraints.
constexpr std::string_view kMariaDBChecksQuery = R"SQL(
SELECT CONSTRAINT_SCHEMA AS object_schema, TABLE_NAME AS object_name, CONSTRAINT_NAME AS constraint_name,
       CHECK_CLAUSE AS check_clause
FROM information_schema.CHECK_CONSTRAINTS
WHERE )SQL";
constexpr std::string_view kMySQLChecksQuery = R"SQL(
SELECT t.TABLE_SCHEMA AS object_schema, t.TABLE_NAME AS object_name, t.CONSTRAINT_NAME AS constraint_name,
       c.CHECK_CLAUSE AS check_clause
FROM information_schema.TABLE_CONSTRAINTS t
JOIN information_schema.CHECK_CONSTRAINTS c
  ON c.CONSTRAINT_SCHEMA = t.CONSTRAINT_SCHEMA AND c.CONSTRAINT_NAME = t.CONSTRAINT_NAME
WHERE t.CONSTRAINT_TYPE = 'CHECK' AND )SQL";
// Sorts by the aliases, which both check queries share, so one text serves either server.
constexpr std::string_view kChecksOrder =
    " ORDER BY BINARY object_schema, BINARY object_name, BINARY constraint_name";
// Version 8.0.16 in the form of MariaDBServerKind: 8 * 10000 + 0 * 100 + 16.
constexpr unsigned long kFirstMySQLWithChecks = 80016;

// SPECIFIC_NAME is selected as the object's name because the parameters refer to their routine by
// it; ROUTINE_NAME is the name the descriptor gets.
constexpr std::string_view kRoutinesQuery = R"SQL(
SELECT ROUTINE_SCHEMA AS object_schema, SPECIFIC_NAME AS object_name, ROUTINE_NAME AS routine_name,
       ROUTINE_TYPE AS routine_type, ROUTINE_COMMENT AS routine_comment, DTD_IDENTIFIER AS return_type
FROM information_schema.ROUTINES
WHERE ROUTINE_TYPE IN ('PROCEDURE', 'FUNCTION') AND )SQL";
// A procedure and a function may share a name within a database, so the routine type settles their
// order here and is part of their ObjectKey.
constexpr std::string_view kRoutinesOrder =
    " ORDER BY BINARY ROUTINE_SCHEMA, BINARY ROUTINE_NAME, ROUTINE_TYPE";

// Position 0 is a function's return value, no parameter.
constexpr std::string_view kParametersQuery = R"SQL(
SELECT SPECIFIC_SCHEMA AS object_schema, SPECIFIC_NAME AS object_name, ROUTINE_TYPE AS routine_type,
       PARAMETER_MODE AS parameter_mode, PARAMETER_NAME AS parameter_name, DATA_TYPE AS data_type,
       DTD_IDENTIFIER AS column_type, CHARACTER_MAXIMUM_LENGTH AS max_length,
       NUMERIC_PRECISION AS numeric_precision, NUMERIC_SCALE AS numeric_scale
FROM information_schema.PARAMETERS
WHERE ORDINAL_POSITION > 0 AND )SQL";
// Parameters are added to their routine in row order, hence the position at the end.
constexpr std::string_view kParametersOrder =
    " ORDER BY BINARY SPECIFIC_SCHEMA, BINARY SPECIFIC_NAME, ROUTINE_TYPE, ORDINAL_POSITION";

using ObjectKey =
    std::tuple<std::string, std::string, std::string>;  // database, name, routine kind

// Runs the queries and joins their rows on the client through maps keyed by ObjectKey. It keeps
// references to the query function and the names, so it must not outlive the call that makes it.
class CatalogReader {
 public:
  CatalogReader(const RunMariaDBCatalogQuery& run, MariaDBServerKind server,
                const std::vector<std::string>& database_names)
      : run_(run), server_(server), names_(database_names) {}

  void Read(Schema& schema) const {
    ReadRelations(schema);
    ReadRoutines(schema);
  }

 private:
  // The filter gets as many '?' marks as names_ has entries, and the same names_ is bound, so the
  // two counts cannot differ. With no names the filter has no marks and the bound list is empty.
  MariaDBRows Query(std::string_view head, std::string_view column, std::string_view tail) const {
    return run_(std::string(head) + DatabaseFilter(column, names_.size()) + std::string(tail),
                names_);
  }

  // Sets what tables, views and routines have in common; the database name becomes the Owner.
  template <typename Descriptor>
  static std::shared_ptr<Descriptor> NewDescriptor(const std::string& database,
                                                   const std::string& name, const char16_t* kind) {
    auto descriptor = Descriptor::create();
    descriptor->Name(FromUtf8(name));
    descriptor->KindText(kind);
    descriptor->Owner(FromUtf8(database));
    return descriptor;
  }

  // Leaves size, precision and scale unset, so MakeField takes all three from the constants that
  // MariaDBTypeFactsOf worked out. The caller adds what only a column or only a parameter has.
  static ColumnFacts TypedFacts(const MariaDBRows& rows, std::size_t i, const std::string& name) {
    MariaDBType type{rows.Text(i, "data_type"), rows.Text(i, "column_type"),
                     rows.Number(i, "max_length"), rows.Number(i, "numeric_precision"),
                     rows.Number(i, "numeric_scale")};
    MariaDBTypeFacts facts_of_type = MariaDBTypeFactsOf(type);
    ColumnFacts facts;
    facts.name = name;
    facts.type = facts_of_type.name;
    facts.constants = facts_of_type.constants;
    return facts;
  }

  // The filter column differs with the query: the MySQL one joins two views and needs the "t."
  // prefix.
  MariaDBRows ReadChecks() const {
    if (server_.is_mariadb) return Query(kMariaDBChecksQuery, "CONSTRAINT_SCHEMA", kChecksOrder);
    // An older MySQL gets no query at all; the empty result makes AddMariaDBChecks do nothing.
    if (server_.version < kFirstMySQLWithChecks) return {};
    return Query(kMySQLChecksQuery, "t.TABLE_SCHEMA", kChecksOrder);
  }

  // Works in a fixed order: the objects first, then the constraints hung on the tables, then the
  // primary key columns taken from the indexes, and last the columns, which need to know whether
  // they are in a key.
  void ReadRelations(Schema& schema) const {
    MariaDBRows objects = Query(kObjectsQuery, "TABLE_SCHEMA", kObjectsOrder);
    MariaDBRows columns = Query(kColumnsQuery, "TABLE_SCHEMA", kColumnsOrder);
    MariaDBRows indexes = Query(kIndexesQuery, "TABLE_SCHEMA", kIndexesOrder);
    MariaDBRows foreign_keys = Query(kForeignKeysQuery, "k.TABLE_SCHEMA", kForeignKeysOrder);
    MariaDBRows checks = ReadChecks();

    // Holds the same field lists as the descriptors, so a field added through this map appears in
    // its table or view. The third part of the key is empty, as relations have no routine kind.
    std::map<ObjectKey, std::shared_ptr<CFields>> fields;
    MariaDBTables tables;
    for (std::size_t i = 0; i < objects.Size(); ++i) {
      std::string database = objects.Text(i, "object_schema"),
                  name = objects.Text(i, "object_name");
      // A view goes into fields but not into tables: it gets columns, while index, key and check
      // rows naming it would find no table.
      if (objects.Text(i, "object_type") == "VIEW") {
        // A view has no comment; MySQL puts "VIEW" there.
        fields[{database, name, ""}] =
            schema.views.emplace_back(NewDescriptor<CView>(database, name, u"VIEW"))->Fields();
        continue;
      }
      auto& table = schema.tables.emplace_back(NewDescriptor<CTable>(database, name, u"TABLE"));
      table->Comment(FromUtf8(objects.Text(i, "object_comment")));
      fields[{database, name, ""}] = table->Fields();
      tables[{database, name}] = table;
    }
    // Must come before key_columns is filled, which reads the indexes added here.
    AddMariaDBIndexes(indexes, tables);
    AddMariaDBForeignKeys(foreign_keys, tables);
    AddMariaDBChecks(checks, tables);
    // A composite key gives one entry per column: PRIMARY on (order_id, line) of shop.items yields
    // {shop, items, order_id} and {shop, items, line}.
    std::set<ObjectKey> key_columns;  // database, table, column
    for (const auto& [key, table] : tables) {
      for (const auto& index : table->Indexes()) {
        if (!index->IsPrimary()) continue;
        for (const Text& column : index->Columns())
          key_columns.insert({key.first, key.second, ToUtf8(column)});
      }
    }
    for (std::size_t i = 0; i < columns.Size(); ++i) {
      std::string database = columns.Text(i, "object_schema"),
                  table = columns.Text(i, "object_name");
      auto owner = fields.find({database, table, ""});
      if (owner == fields.end()) continue;  // a sequence or a temporary table
      ColumnFacts facts = TypedFacts(columns, i, columns.Text(i, "column_name"));
      // Has to be known before MakeField, which sets IsPK ahead of IsNull.
      facts.is_pk = key_columns.count({database, table, facts.name}) > 0;
      facts.nullable = columns.Text(i, "is_nullable") == "YES";
      std::string extra = columns.Text(i, "extra");
      // EXTRA can hold several words, so it is searched and not compared; the same goes for the
      // generated kinds below.
      facts.is_identity = extra.find("auto_increment") != std::string::npos;
      auto field = MakeField(facts);
      // From here on the setters replace the empty values that MakeField wrote from facts left at
      // their defaults.
      DescribeColumn(columns, i, *field);
      // Not MySQL's DEFAULT_GENERATED, which is a default given as an expression.
      field->IsComputed(extra.find("VIRTUAL GENERATED") != std::string::npos ||
                        extra.find("STORED GENERATED") != std::string::npos ||
                        extra.find("PERSISTENT GENERATED") != std::string::npos);
      field->Comment(FromUtf8(columns.Text(i, "column_comment")));
      // MariaDB writes a default of NULL as the word; no default is no value.
      std::string default_value = columns.Text(i, "column_default");
      field->DefaultValue(FromUtf8(default_value == "NULL" ? "" : default_value));
      owner->second->Add(field);
    }
    // Comes last, when the tables have their columns as well as their keys and indexes.
    CompleteRelations(schema);
  }

  // What a column and a parameter alike take from the column type.
  static void DescribeColumn(const MariaDBRows& rows, std::size_t i, CField& field) {
    std::string column_type = rows.Text(i, "column_type");
    field.NativeType(FromUtf8(column_type));
    std::vector<Text> labels;
    for (const std::string& label : EnumLabels(column_type)) labels.push_back(FromUtf8(label));
    field.EnumValues(std::move(labels));
  }

  // Same pattern as ReadRelations: the routines are created first, then each parameter finds its
  // routine's field list. The key uses the specific name and the kind, so a procedure and a
  // function both called "total" keep their parameters apart.
  void ReadRoutines(Schema& schema) const {
    MariaDBRows routines = Query(kRoutinesQuery, "ROUTINE_SCHEMA", kRoutinesOrder);
    MariaDBRows parameters = Query(kParametersQuery, "SPECIFIC_SCHEMA", kParametersOrder);

    std::map<ObjectKey, std::shared_ptr<CFields>> fields;
    for (std::size_t i = 0; i < routines.Size(); ++i) {
      std::string database = routines.Text(i, "object_schema"),
                  kind = routines.Text(i, "routine_type");
      // The text from FromUtf8(kind) is a temporary that lives until the end of this statement, so
      // the pointer holds during the call but must not be kept after it.
      auto routine =
          NewDescriptor<CProc>(database, routines.Text(i, "routine_name"), FromUtf8(kind).c_str());
      routine->Comment(FromUtf8(routines.Text(i, "routine_comment")));
      // Only a function has a return type; a procedure's is left unset.
      if (kind == "FUNCTION") routine->ReturnType(FromUtf8(routines.Text(i, "return_type")));
      schema.procedures.push_back(routine);
      fields[{database, routines.Text(i, "object_name"), kind}] = routine->Fields();
    }
    for (std::size_t i = 0; i < parameters.Size(); ++i) {
      auto owner =
          fields.find({parameters.Text(i, "object_schema"), parameters.Text(i, "object_name"),
                       parameters.Text(i, "routine_type")});
      if (owner == fields.end()) continue;
      ColumnFacts facts = TypedFacts(parameters, i, parameters.Text(i, "parameter_name"));
      std::string mode = parameters.Text(i, "parameter_mode");
      // Any mode but OUT and INOUT, an empty one included, counts as input. The value is thus
      // never NoParam, and MakeField marks the field as a parameter.
      facts.param = mode == "OUT"     ? enmTypeParam::ParamOutput
                    : mode == "INOUT" ? enmTypeParam::ParamInputOutput
                                      : enmTypeParam::ParamInput;
      auto field = MakeField(facts);
      DescribeColumn(parameters, i, *field);
      owner->second->Add(field);
    }
  }

  // A reference to the caller's function, as names_ is to the caller's list.
  const RunMariaDBCatalogQuery& run_;
  MariaDBServerKind server_;
  const std::vector<std::string>& names_;
};

}  // namespace

void ReadMariaDBCatalog(const RunMariaDBCatalogQuery& run, MariaDBServerKind server,
                        const std::vector<std::string>& database_names, Schema& schema) {
  // The reader is a temporary that ends with this statement, while run and database_names are
  // still alive.
  CatalogReader(run, server, database_names).Read(schema);
}

}  // namespace wendro::sources

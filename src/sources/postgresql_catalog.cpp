#include "sources/postgresql_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "sources/column_field.h"
#include "sources/model_lists.h"
#include "sources/postgresql_types.h"
#include "sources/relations.h"
#include "wendro/text.h"

namespace wendro::sources {
namespace {

// Objects of every schema but the system ones, or of the schemas in $1.
// Objects that an extension brought in are the extension's, not the
// application's: left out unless $2 is true.
constexpr std::string_view kSchemaFilter = R"SQL(
  ($1::text[] IS NULL AND n.nspname NOT LIKE 'pg\_%' AND n.nspname <> 'information_schema'
   OR n.nspname = ANY ($1::text[])))SQL";

constexpr std::string_view kNotFromExtension = R"SQL(
  ($2::boolean OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_depend e
                             WHERE e.classid = %CLASS%::regclass AND e.objid = %OBJECT% AND e.deptype = 'e'))
  AND)SQL";

// The relations a schema lists: tables, views, materialized views and
// foreign tables, but not the partitions of a partitioned table (only
// the parent is generated).
constexpr std::string_view kRelations = R"SQL(
  c.relkind IN ('r', 'p', 'f', 'v', 'm') AND NOT c.relispartition AND)SQL";

// A domain column is described by its base type, an array column by its
// element's (through a domain too), with its own declaration as the
// native type.
constexpr std::string_view kRelationsQuery = R"SQL(
SELECT c.oid AS object_id, n.nspname, c.relname AS object_name, c.relkind IN ('v', 'm') AS is_view,
       obj_description(c.oid, 'pg_class') AS object_comment,
       a.attname, format_type(et.oid, NULL) AS type_name,
       format_type(a.atttypid, a.atttypmod) AS native_type,
       bt.oid <> et.oid AS is_array,
       CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END AS typmod,
       a.attnotnull,
       a.attidentity <> '' OR coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false) AS is_identity,
       a.attgenerated <> '' AS is_computed,
       CASE WHEN a.attgenerated = '' THEN pg_get_expr(d.adbin, d.adrelid) END AS default_value,
       col_description(c.oid, a.attnum) AS column_comment,
       coalesce(a.attnum = ANY (pk.conkey), false) AS is_pk,
       et.typtype = 'e' AS is_enum,
       ARRAY(SELECT l.enumlabel::text FROM pg_catalog.pg_enum l WHERE l.enumtypid = et.oid
             ORDER BY l.enumsortorder) AS enum_labels
FROM pg_catalog.pg_class c
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
LEFT JOIN pg_catalog.pg_type t ON t.oid = a.atttypid
LEFT JOIN pg_catalog.pg_type bt ON bt.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END
LEFT JOIN pg_catalog.pg_type at ON at.oid = CASE WHEN bt.typlen = -1 AND bt.typelem <> 0 THEN bt.typelem ELSE bt.oid END
LEFT JOIN pg_catalog.pg_type et ON et.oid = CASE WHEN at.typtype = 'd' THEN at.typbasetype ELSE at.oid END
LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum
LEFT JOIN pg_catalog.pg_constraint pk ON pk.conrelid = c.oid AND pk.contype = 'p'
WHERE %RELATIONS%)SQL";

constexpr std::string_view kRelationsOrder = R"SQL(
ORDER BY n.nspname COLLATE "C", c.relname COLLATE "C", c.oid, a.attnum)SQL";

// One row per column of each foreign key, the rows of a key together. A
// key that a partitioned table's key cloned has a parent, and is left out.
constexpr std::string_view kForeignKeysQuery = R"SQL(
SELECT con.conrelid AS object_id, con.oid AS key_id, con.conname, fn.nspname AS referenced_owner,
       fc.relname AS referenced_table, a.attname, fa.attname AS referenced_column,
       con.confdeltype, con.confupdtype
FROM pg_catalog.pg_constraint con
JOIN pg_catalog.pg_class c ON c.oid = con.conrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
JOIN pg_catalog.pg_class fc ON fc.oid = con.confrelid
JOIN pg_catalog.pg_namespace fn ON fn.oid = fc.relnamespace
CROSS JOIN LATERAL unnest(con.conkey, con.confkey) WITH ORDINALITY AS k (attnum, fattnum, ord)
JOIN pg_catalog.pg_attribute a ON a.attrelid = con.conrelid AND a.attnum = k.attnum
JOIN pg_catalog.pg_attribute fa ON fa.attrelid = con.confrelid AND fa.attnum = k.fattnum
WHERE con.contype = 'f' AND con.conparentid = 0 AND %RELATIONS%)SQL";

constexpr std::string_view kForeignKeysOrder = R"SQL(
ORDER BY con.conrelid, con.conname COLLATE "C", con.oid, k.ord)SQL";

// One row per key column of each index; a column that is an expression
// reads as the expression.
constexpr std::string_view kIndexesQuery = R"SQL(
SELECT i.indrelid AS object_id, i.indexrelid AS index_id, ic.relname AS index_name, i.indisunique,
       i.indisprimary,
       CASE WHEN i.indkey[k.ord - 1] = 0 THEN pg_get_indexdef(i.indexrelid, k.ord, true)
            ELSE (SELECT a.attname FROM pg_catalog.pg_attribute a
                  WHERE a.attrelid = i.indrelid AND a.attnum = i.indkey[k.ord - 1]) END AS column_name
FROM pg_catalog.pg_index i
JOIN pg_catalog.pg_class ic ON ic.oid = i.indexrelid
JOIN pg_catalog.pg_class c ON c.oid = i.indrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
CROSS JOIN LATERAL generate_series(1, i.indnkeyatts::int) AS k (ord)
WHERE %RELATIONS%)SQL";

constexpr std::string_view kIndexesOrder = R"SQL(
ORDER BY i.indrelid, ic.relname COLLATE "C", k.ord)SQL";

constexpr std::string_view kChecksQuery = R"SQL(
SELECT con.conrelid AS object_id, con.conname, pg_get_expr(con.conbin, con.conrelid, true) AS expression
FROM pg_catalog.pg_constraint con
JOIN pg_catalog.pg_class c ON c.oid = con.conrelid
JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
WHERE con.contype = 'c' AND %RELATIONS%)SQL";

constexpr std::string_view kChecksOrder = R"SQL(
ORDER BY con.conrelid, con.conname COLLATE "C")SQL";

constexpr std::string_view kRoutinesQuery = R"SQL(
SELECT p.oid AS object_id, n.nspname, p.proname AS object_name, p.prokind = 'p' AS is_procedure,
       oidvectortypes(p.proargtypes) AS argument_types, obj_description(p.oid, 'pg_proc') AS object_comment,
       CASE WHEN p.prokind <> 'p' THEN pg_get_function_result(p.oid) END AS return_type,
       arg.name, format_type(et.oid, NULL) AS type_name, format_type(arg.type_oid, NULL) AS native_type,
       bt.oid <> et.oid AS is_array, arg.mode, et.typtype = 'e' AS is_enum,
       ARRAY(SELECT l.enumlabel::text FROM pg_catalog.pg_enum l WHERE l.enumtypid = et.oid
             ORDER BY l.enumsortorder) AS enum_labels
FROM pg_catalog.pg_proc p
JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace
LEFT JOIN LATERAL (
  SELECT o.ord, coalesce(p.proargnames[o.ord], '') AS name,
         coalesce(p.proargmodes[o.ord], 'i') AS mode, o.type_oid
  FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY AS o (type_oid, ord)
) arg ON true
LEFT JOIN pg_catalog.pg_type t ON t.oid = arg.type_oid
LEFT JOIN pg_catalog.pg_type bt ON bt.oid = CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE t.oid END
LEFT JOIN pg_catalog.pg_type at ON at.oid = CASE WHEN bt.typlen = -1 AND bt.typelem <> 0 THEN bt.typelem ELSE bt.oid END
LEFT JOIN pg_catalog.pg_type et ON et.oid = CASE WHEN at.typtype = 'd' THEN at.typbasetype ELSE at.oid END
WHERE p.prokind IN ('f', 'p') AND %ROUTINES%)SQL";

constexpr std::string_view kRoutinesOrder = R"SQL(
ORDER BY n.nspname COLLATE "C", p.proname COLLATE "C",
         pg_get_function_identity_arguments(p.oid) COLLATE "C", p.oid, arg.ord)SQL";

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

std::string Replaced(std::string text, std::string_view placeholder, std::string_view by) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + by.size())) {
    text.replace(at, placeholder.size(), by);
  }
  return text;
}

// The filter that a query's %RELATIONS% or %ROUTINES% stands for.
std::string Filter(std::string_view catalog, std::string_view object) {
  return Replaced(Replaced(std::string(kNotFromExtension), "%CLASS%", catalog), "%OBJECT%",
                  object) +
         std::string(kSchemaFilter);
}

std::string QueryText(std::string_view head, std::string_view order) {
  static const std::string relations =
      std::string(kRelations) + Filter("'pg_catalog.pg_class'", "c.oid");
  static const std::string routines = Filter("'pg_catalog.pg_proc'", "p.oid");
  return Replaced(Replaced(std::string(head), "%RELATIONS%", relations), "%ROUTINES%", routines) +
         std::string(order);
}

// The queries of one read, with their parameters.
class Catalog {
 public:
  Catalog(const RunCatalogQuery& run, const std::vector<std::string>& schema_names,
          bool include_extensions)
      : run_(run),
        parameters_{schema_names.empty() ? std::nullopt
                                         : std::optional<std::string>(ArrayLiteral(schema_names)),
                    include_extensions ? "true" : "false"} {}

  std::unique_ptr<CatalogResult> Query(std::string_view head, std::string_view order) const {
    return run_(QueryText(head, order), parameters_);
  }

 private:
  const RunCatalogQuery& run_;
  std::array<std::optional<std::string>, 2> parameters_;
};

// The elements of a one-dimensional text[] in PostgreSQL's output form:
// {a,"b c","d\"e"}. An element is quoted when it holds a delimiter, a
// quote, a backslash or a blank, and then escapes quotes and backslashes.
std::vector<Text> TextArray(std::string_view literal) {
  std::vector<Text> items;
  if (literal.size() < 2 || literal.front() != '{') return items;
  literal = literal.substr(1, literal.size() - 2);
  std::size_t at = 0;
  while (at < literal.size()) {
    std::string item;
    if (literal[at] == '"') {
      for (++at; at < literal.size() && literal[at] != '"'; ++at) {
        if (literal[at] == '\\' && at + 1 < literal.size()) ++at;
        item += literal[at];
      }
      ++at;  // the closing quote
    } else {
      while (at < literal.size() && literal[at] != ',') item += literal[at++];
    }
    items.push_back(FromUtf8(item));
    ++at;  // the comma
  }
  return items;
}

// Reads one result row by column name.
class Row {
 public:
  Row(const CatalogResult& result, int row) : result_(result), row_(row) {}
  bool IsNull(const char* column) const { return result_.IsNull(row_, column); }
  std::string Text(const char* column) const { return result_.Text(row_, column); }
  wendro::Text Wide(const char* column) const { return FromUtf8(Text(column)); }
  // libpq writes a boolean t or f, the ODBC driver 1 or 0.
  bool Bool(const char* column) const {
    std::string text = Text(column);
    return text == "t" || text == "1";
  }
  int Int(const char* column) const { return std::atoi(Text(column).c_str()); }

 private:
  const CatalogResult& result_;
  int row_;
};

constexpr int32_t kUnlimitedSize = 2147483647;

// Sizes that a type modifier states: the length of character types, the
// precision and scale of numeric. Without one, varchar has no limit: it
// reads as long text, as a server reports varchar(max), never as one
// character.
void ApplyTypeModifier(const std::string& type, int typmod, TypeConstants& constants) {
  if (typmod < 0) {
    if (type == "varchar") constants = {kAdoLongVarChar, kUnlimitedSize, 0, 0};
    return;
  }
  if (type == "varchar" || type == "char") {
    if (typmod >= 4) constants.defined_size = typmod - 4;
  } else if (type == "numeric" && typmod >= 4) {
    int packed = typmod - 4;
    constants.precision = static_cast<int16_t>((packed >> 16) & 0xffff);
    constants.numeric_scale =
        static_cast<int16_t>(((packed & 0x7ff) ^ 1024) - 1024);  // may be negative
  }
}

// The type facts of a column or parameter row: the element's template name
// and constants, with the array flag and "[]" for an array; an enum is short
// text as long as its longest label.
void ApplyType(const Row& row, int typmod, ColumnFacts& facts) {
  std::string element = PostgreSQLTypeName(row.Text("type_name"));
  TypeConstants constants = PostgreSQLTypeConstants(element);
  ApplyTypeModifier(element, typmod, constants);
  if (row.Bool("is_enum")) {
    facts.enum_values = TextArray(row.Text("enum_labels"));
    std::size_t longest = 0;
    for (const Text& label : facts.enum_values) longest = std::max(longest, label.size());
    constants = {kAdoVarChar, static_cast<int32_t>(longest), 0, 0};
  }
  bool is_array = row.Bool("is_array");
  if (is_array) constants.ado_constant = static_cast<int16_t>(constants.ado_constant | kAdoArray);
  facts.type = is_array ? element + "[]" : element;
  facts.constants = constants;
  facts.is_array = is_array;
  facts.native_type = row.Text("native_type");
}

std::shared_ptr<CField> ColumnOf(const Row& row) {
  ColumnFacts facts;
  facts.name = row.Text("attname");
  ApplyType(row, row.Int("typmod"), facts);
  facts.is_pk = row.Bool("is_pk");
  facts.nullable = !row.Bool("attnotnull");
  facts.is_identity = row.Bool("is_identity");
  facts.default_value = row.Text("default_value");
  facts.comment = row.Text("column_comment");
  facts.is_computed = row.Bool("is_computed");
  return MakeField(facts);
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
  descriptor->Name(row.Wide("object_name"));
  descriptor->KindText(FromUtf8(kind));
  descriptor->Owner(row.Wide("nspname"));
  descriptor->Comment(row.Wide("object_comment"));
  return descriptor;
}

// Calls on_row for each row, and on_start first for each row that starts a
// new group (the rows of one object, key or index follow each other).
template <typename OnStart, typename OnRow>
void ForEachGroup(const CatalogResult& result, const char* group_column, OnStart on_start,
                  OnRow on_row) {
  std::string current;
  for (int i = 0; i < result.Rows(); ++i) {
    Row row(result, i);
    std::string id = row.Text(group_column);
    if (i == 0 || id != current) {
      current = id;
      on_start(row);
    }
    on_row(row);
  }
}

// The tables read, by their object id, for the queries of their keys,
// indexes and checks.
using TablesById = std::map<std::string, std::shared_ptr<CTable>>;

void ReadRelations(const Catalog& catalog, Schema& schema, TablesById& tables) {
  std::unique_ptr<CatalogResult> result = catalog.Query(kRelationsQuery, kRelationsOrder);
  std::shared_ptr<CFields> fields;
  ForEachGroup(
      *result, "object_id",
      [&](const Row& row) {
        if (row.Bool("is_view")) {
          fields = schema.views.emplace_back(NewDescriptor<CView>(row, "VIEW"))->Fields();
          return;
        }
        auto& table = schema.tables.emplace_back(NewDescriptor<CTable>(row, "TABLE"));
        tables[row.Text("object_id")] = table;
        fields = table->Fields();
      },
      [&](const Row& row) {
        if (!row.IsNull("attname")) fields->Add(ColumnOf(row));
      });
}

const char* ReferentialAction(const std::string& code) {
  switch (code.empty() ? 'a' : code[0]) {
    case 'r':
      return "RESTRICT";
    case 'c':
      return "CASCADE";
    case 'n':
      return "SET NULL";
    case 'd':
      return "SET DEFAULT";
    default:
      return "NO ACTION";
  }
}

// Calls add(table, row) for each row of a query over the tables' keys,
// indexes or checks whose table was read.
template <typename Add>
void ForEachTableRow(const CatalogResult& result, const TablesById& tables, Add add) {
  for (int i = 0; i < result.Rows(); ++i) {
    Row row(result, i);
    auto table = tables.find(row.Text("object_id"));
    if (table != tables.end()) add(*table->second, row);
  }
}

void ReadForeignKeys(const Catalog& catalog, const TablesById& tables) {
  std::unique_ptr<CatalogResult> result = catalog.Query(kForeignKeysQuery, kForeignKeysOrder);
  std::map<std::string, std::shared_ptr<CForeignKey>> keys;
  ForEachTableRow(*result, tables, [&](CTable& table, const Row& row) {
    auto& key = keys[row.Text("key_id")];
    if (!key) {
      key = CForeignKey::create();
      key->Name(row.Wide("conname"));
      key->Owner(table.Owner());
      key->Table(table.Name());
      key->ReferencedOwner(row.Wide("referenced_owner"));
      key->ReferencedTable(row.Wide("referenced_table"));
      key->DeleteRule(FromUtf8(ReferentialAction(row.Text("confdeltype"))));
      key->UpdateRule(FromUtf8(ReferentialAction(row.Text("confupdtype"))));
      Append(table, &CTable::ForeignKeys, &CTable::ForeignKeys, key);
    }
    Append(*key, &CForeignKey::Columns, &CForeignKey::Columns, row.Wide("attname"));
    Append(*key, &CForeignKey::ReferencedColumns, &CForeignKey::ReferencedColumns,
           row.Wide("referenced_column"));
  });
}

void ReadIndexes(const Catalog& catalog, const TablesById& tables) {
  std::unique_ptr<CatalogResult> result = catalog.Query(kIndexesQuery, kIndexesOrder);
  std::map<std::string, std::shared_ptr<CIndex>> indexes;
  ForEachTableRow(*result, tables, [&](CTable& table, const Row& row) {
    auto& index = indexes[row.Text("index_id")];
    if (!index) {
      index = CIndex::create();
      index->Name(row.Wide("index_name"));
      index->IsUnique(row.Bool("indisunique"));
      index->IsPrimary(row.Bool("indisprimary"));
      Append(table, &CTable::Indexes, &CTable::Indexes, index);
    }
    Append(*index, &CIndex::Columns, &CIndex::Columns, row.Wide("column_name"));
  });
}

void ReadChecks(const Catalog& catalog, const TablesById& tables) {
  std::unique_ptr<CatalogResult> result = catalog.Query(kChecksQuery, kChecksOrder);
  ForEachTableRow(*result, tables, [&](CTable& table, const Row& row) {
    auto check = CCheck::create();
    check->Name(row.Wide("conname"));
    check->Expression(row.Wide("expression"));
    Append(table, &CTable::Checks, &CTable::Checks, std::move(check));
  });
}

// A parameter without a name gets the one PostgreSQL gives it: $N for the
// Nth input (an inout one included), columnN for the Nth output column.
std::string ParameterName(const Row& row, enmTypeParam mode, int& inputs, int& outputs) {
  bool input = mode != enmTypeParam::ParamOutput;
  int position = input ? ++inputs : ++outputs;
  std::string name = row.Text("name");
  if (!name.empty()) return name;
  return (input ? "$" : "column") + std::to_string(position);
}

void ReadRoutines(const Catalog& catalog, Schema& schema) {
  std::unique_ptr<CatalogResult> result = catalog.Query(kRoutinesQuery, kRoutinesOrder);
  std::shared_ptr<CFields> fields;
  int inputs = 0, outputs = 0;
  ForEachGroup(
      *result, "object_id",
      [&](const Row& row) {
        const char* kind = row.Bool("is_procedure") ? "PROCEDURE" : "FUNCTION";
        auto& routine = schema.procedures.emplace_back(NewDescriptor<CProc>(row, kind));
        schema.routine_arguments[routine.get()] = row.Text("argument_types");
        routine->ReturnType(row.Wide("return_type"));
        fields = routine->Fields();
        inputs = outputs = 0;
      },
      [&](const Row& row) {
        if (row.IsNull("mode")) return;  // a routine without parameters
        ColumnFacts facts;
        facts.param = ParamMode(row.Text("mode"));
        facts.name = ParameterName(row, facts.param, inputs, outputs);
        ApplyType(row, -1, facts);  // parameters carry no modifier
        fields->Add(MakeField(facts));
      });
}

}  // namespace

void ReadPostgreSQLCatalog(const RunCatalogQuery& run, const std::vector<std::string>& schema_names,
                           bool include_extensions, Schema& schema) {
  Catalog catalog(run, schema_names, include_extensions);
  TablesById tables;
  ReadRelations(catalog, schema, tables);
  ReadForeignKeys(catalog, tables);
  ReadIndexes(catalog, tables);
  ReadChecks(catalog, tables);
  ReadRoutines(catalog, schema);
  CompleteRelations(schema);
}

}  // namespace wendro::sources

// Statements are prepared with the object name as a bound parameter (the
// table-valued forms of the pragmas), so no name from the file ever becomes
// SQL text. A locked database is waited for briefly, then reported.
//
// Beyond the columns, a table's foreign keys and indexes come from their
// pragmas. SQLite keeps no comments, and its CHECK constraints live only in
// the table's CREATE text, so those members stay empty; its foreign keys
// have no names. The pragmas list keys and indexes newest first: they are
// turned round to the order of the declaration.
#include "sources/sqlite_source.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "sources/relations.h"
#include "sources/type_constants.h"

namespace wendro::sources {
namespace {

constexpr int kBusyTimeoutMs = 2000;

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

class Reader {
 public:
  explicit Reader(const std::string& path) : path_(path) {}

  Schema Read() {
    Open();
    Schema schema;
    schema.database = FromUtf8(std::filesystem::path(path_).stem().string());
    Statement objects = Prepare(
        "select type, name from sqlite_schema where type in ('table', 'view') and name not like "
        "'sqlite\\_%' escape '\\' order by rowid");
    while (Step(objects.get())) {
      std::string type = ColumnText(objects.get(), 0);
      std::string name = ColumnText(objects.get(), 1);
      if (type == "table") {
        auto table = CTable::create();
        Describe(*table, name, u"TABLE");
        table->ForeignKeys(ForeignKeys(name));
        table->Indexes(Indexes(name));
        schema.tables.push_back(std::move(table));
      } else {
        auto view = CView::create();
        Describe(*view, name, u"VIEW");
        schema.views.push_back(std::move(view));
      }
    }
    CompleteRelations(schema);
    return schema;
  }

 private:
  void Open() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error)) {
      throw SourceError("cannot open the SQLite database " + path_ + ": no such file");
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail("cannot open the SQLite database");
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    std::string detail = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
    int code = db_ ? sqlite3_errcode(db_.get()) : SQLITE_NOMEM;
    std::string advice;
    if (code == SQLITE_NOTADB) advice = " (is it a SQLite database?)";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      advice = " (another program holds a lock on it; try again when it is done)";
    }
    throw SourceError(what + " " + path_ + ": " + detail + advice);
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
      Fail("cannot read the schema of");
    }
    return Statement(raw);
  }

  bool Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail("cannot read the schema of");
  }

  static std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }

  void Bind(sqlite3_stmt* statement, const std::string& name) {
    if (sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
      Fail("cannot read the schema of");
    }
  }

  // A WITHOUT ROWID table (and one whose integer key is declared DESC) keeps
  // its key in an index of origin "pk"; a rowid table's integer key is the
  // row id itself and has none.
  bool KeyIsRowId(const std::string& name) {
    Statement indexes = Prepare("select 1 from pragma_index_list(?1) where origin = 'pk'");
    Bind(indexes.get(), name);
    return !Step(indexes.get());
  }

  void Describe(CDescriptor& descriptor, const std::string& name, const Text& kind) {
    descriptor.Name(FromUtf8(name));
    descriptor.KindText(kind);
    // Hidden 2 and 3 are the generated columns; 1 the hidden columns of a
    // virtual table, which no statement names.
    Statement columns = Prepare(
        "select name, type, \"notnull\", pk, dflt_value, hidden from pragma_table_xinfo(?1) where "
        "hidden <> 1");
    Bind(columns.get(), name);
    int key_columns = 0;
    std::shared_ptr<CField> integer_key;
    while (Step(columns.get())) {
      std::string declared = ColumnText(columns.get(), 1);
      bool key = sqlite3_column_int(columns.get(), 3) > 0;
      auto field = MakeField(ColumnText(columns.get(), 0), declared, key,
                             sqlite3_column_int(columns.get(), 2) != 0);
      field->DefaultValue(FromUtf8(ColumnText(columns.get(), 4)));
      field->IsComputed(sqlite3_column_int(columns.get(), 5) >= 2);
      if (key) {
        ++key_columns;
        if (sqlite3_stricmp(declared.c_str(), "integer") == 0) integer_key = field;
      }
      descriptor.Fields()->Add(std::move(field));
    }
    if (key_columns == 1 && integer_key && kind == u"TABLE" && KeyIsRowId(name)) {
      integer_key->IsIdentity(true);
    }
  }

  // Properties in the order a host sets them: IsPK before IsNull. A key
  // column never reads as nullable, even where SQLite would let it hold NULL.
  static std::shared_ptr<CField> MakeField(const std::string& name, const std::string& declared,
                                           bool key, bool not_null) {
    DeclaredType type = ParseDeclaredType(declared);
    TypeConstants constants = TypeConstantsFor(type.base, type.first.has_value());
    auto field = CField::create();
    field->Name(FromUtf8(name));
    field->StringType(FromUtf8(type.base));
    field->ADOConstantValue(constants.ado_constant);
    ApplyDeclaredSizes(type, constants);
    field->DefinedSize(constants.defined_size);
    field->Precision(constants.precision);
    field->NumericScale(constants.numeric_scale);
    field->IsPK(key);
    field->IsNull(!not_null && !key);
    field->NativeType(FromUtf8(declared));
    return field;
  }

  std::vector<Text> Texts(const char* sql, const std::string& name, int column) {
    Statement statement = Prepare(sql);
    Bind(statement.get(), name);
    std::vector<Text> texts;
    while (Step(statement.get())) texts.push_back(FromUtf8(ColumnText(statement.get(), column)));
    return texts;
  }

  // A key that names no columns of the table it references means that
  // table's primary key.
  std::vector<Text> PrimaryKeyColumns(const std::string& table) {
    return Texts("select name from pragma_table_info(?1) where pk > 0 order by pk", table, 0);
  }

  // One row per column of a key, the rows of one key together.
  std::vector<std::shared_ptr<CForeignKey>> ForeignKeys(const std::string& table) {
    Statement rows = Prepare(
        "select id, \"table\", \"from\", \"to\", on_update, on_delete from "
        "pragma_foreign_key_list(?1) "
        "order by id desc, seq");
    Bind(rows.get(), table);
    std::vector<std::shared_ptr<CForeignKey>> keys;
    std::vector<Text> columns, referenced;
    auto finish = [&] {
      if (keys.empty()) return;
      keys.back()->Columns(std::move(columns));
      if (keys.back()->ReferencedColumns().empty())
        keys.back()->ReferencedColumns(std::move(referenced));
      columns.clear();
      referenced.clear();
    };
    int current = -1;
    while (Step(rows.get())) {
      int id = sqlite3_column_int(rows.get(), 0);
      if (keys.empty() || id != current) {
        finish();
        current = id;
        const auto& key = keys.emplace_back(CForeignKey::create());
        std::string target = ColumnText(rows.get(), 1);
        key->Table(FromUtf8(table));
        key->ReferencedTable(FromUtf8(target));
        key->UpdateRule(FromUtf8(ColumnText(rows.get(), 4)));
        key->DeleteRule(FromUtf8(ColumnText(rows.get(), 5)));
        if (sqlite3_column_type(rows.get(), 3) == SQLITE_NULL)
          key->ReferencedColumns(PrimaryKeyColumns(target));
      }
      columns.push_back(FromUtf8(ColumnText(rows.get(), 2)));
      referenced.push_back(FromUtf8(ColumnText(rows.get(), 3)));
    }
    finish();
    return keys;
  }

  // Indexes by name; a key column that is an expression has no name, and
  // reads as empty.
  std::vector<std::shared_ptr<CIndex>> Indexes(const std::string& table) {
    Statement rows = Prepare(
        "select name, \"unique\", origin from pragma_index_list(?1) order by name collate binary");
    Bind(rows.get(), table);
    std::vector<std::shared_ptr<CIndex>> indexes;
    while (Step(rows.get())) {
      std::string name = ColumnText(rows.get(), 0);
      auto& index = *indexes.emplace_back(CIndex::create());
      index.Name(FromUtf8(name));
      index.IsUnique(sqlite3_column_int(rows.get(), 1) != 0);
      index.IsPrimary(ColumnText(rows.get(), 2) == "pk");
      index.Columns(
          Texts("select coalesce(name, '') from pragma_index_info(?1) order by seqno", name, 0));
    }
    return indexes;
  }

  std::string path_;
  Database db_;
};

}  // namespace

Schema ReadSqlite(const std::string& path) {
  return Reader(path).Read();
}

}  // namespace wendro::sources

// Statements are prepared with the object name as a bound parameter (the
// table-valued forms of the pragmas), so no name from the file ever becomes
// SQL text. A locked database is waited for briefly, then reported.
#include "sources/sqlite_source.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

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
        schema.tables.push_back(std::move(table));
      } else {
        auto view = CView::create();
        Describe(*view, name, u"VIEW");
        schema.views.push_back(std::move(view));
      }
    }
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
    Statement columns =
        Prepare("select name, type, \"notnull\", pk from pragma_table_xinfo(?1) where hidden <> 1");
    Bind(columns.get(), name);
    int key_columns = 0;
    std::shared_ptr<CField> integer_key;
    while (Step(columns.get())) {
      std::string declared = ColumnText(columns.get(), 1);
      bool key = sqlite3_column_int(columns.get(), 3) > 0;
      auto field = MakeField(ColumnText(columns.get(), 0), declared, key,
                             sqlite3_column_int(columns.get(), 2) != 0);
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
    return field;
  }

  std::string path_;
  Database db_;
};

}  // namespace

Schema ReadSqlite(const std::string& path) {
  return Reader(path).Read();
}

}  // namespace wendro::sources

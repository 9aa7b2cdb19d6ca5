// Results are stored on the client with each column's longest value
// measured (STMT_ATTR_UPDATE_MAX_LENGTH), so every column is bound once
// with a buffer that fits; a value that still does not fit (a number, whose
// text the server does not measure) is fetched again whole.
#include "sources/mariadb_query.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace wendro::sources {
namespace {

struct CloseStatement {
  void operator()(MYSQL_STMT* statement) const { mysql_stmt_close(statement); }
};
struct FreeResult {
  void operator()(MYSQL_RES* result) const { mysql_free_result(result); }
};

[[noreturn]] void Fail(MYSQL_STMT* statement) {
  throw MariaDBQueryError(mysql_stmt_errno(statement), mysql_stmt_error(statement));
}

constexpr unsigned long kSmallestBuffer = 64;

// The buffers of one result column.
struct ColumnBuffer {
  std::vector<char> data;
  unsigned long length = 0;
  my_bool is_null = 0;
  my_bool error = 0;
};

}  // namespace

MariaDBRows RunMariaDBQuery(MYSQL* connection, std::string_view sql,
                            const std::vector<std::string>& parameters) {
  std::unique_ptr<MYSQL_STMT, CloseStatement> statement(mysql_stmt_init(connection));
  if (!statement) throw MariaDBQueryError(mysql_errno(connection), mysql_error(connection));
  if (mysql_stmt_prepare(statement.get(), sql.data(), sql.size()) != 0) Fail(statement.get());

  std::vector<MYSQL_BIND> bound(parameters.size());
  std::vector<unsigned long> lengths(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    lengths[i] = parameters[i].size();
    bound[i] = {};
    bound[i].buffer_type = MYSQL_TYPE_STRING;
    bound[i].buffer = const_cast<char*>(parameters[i].data());
    bound[i].buffer_length = lengths[i];
    bound[i].length = &lengths[i];
  }
  if (!bound.empty() && mysql_stmt_bind_param(statement.get(), bound.data()) != 0)
    Fail(statement.get());
  if (mysql_stmt_execute(statement.get()) != 0) Fail(statement.get());

  my_bool measure = 1;
  mysql_stmt_attr_set(statement.get(), STMT_ATTR_UPDATE_MAX_LENGTH, &measure);
  if (mysql_stmt_store_result(statement.get()) != 0) Fail(statement.get());
  std::unique_ptr<MYSQL_RES, FreeResult> metadata(mysql_stmt_result_metadata(statement.get()));
  if (!metadata) Fail(statement.get());

  std::vector<std::string> columns;
  std::vector<MariaDBRows::Row> rows;
  unsigned count = mysql_num_fields(metadata.get());
  MYSQL_FIELD* fields = mysql_fetch_fields(metadata.get());
  std::vector<ColumnBuffer> buffers(count);
  std::vector<MYSQL_BIND> results(count);
  for (unsigned i = 0; i < count; ++i) {
    columns.emplace_back(fields[i].name);
    buffers[i].data.resize(std::max(fields[i].max_length, kSmallestBuffer) + 1);
    results[i] = {};
    results[i].buffer_type = MYSQL_TYPE_STRING;
    results[i].buffer = buffers[i].data.data();
    results[i].buffer_length = buffers[i].data.size();
    results[i].length = &buffers[i].length;
    results[i].is_null = &buffers[i].is_null;
    results[i].error = &buffers[i].error;
  }
  if (mysql_stmt_bind_result(statement.get(), results.data()) != 0) Fail(statement.get());

  int status;
  while ((status = mysql_stmt_fetch(statement.get())) == 0 || status == MYSQL_DATA_TRUNCATED) {
    MariaDBRows::Row& row = rows.emplace_back(count);
    for (unsigned i = 0; i < count; ++i) {
      if (buffers[i].is_null) continue;
      if (buffers[i].length < buffers[i].data.size()) {
        row[i].emplace(buffers[i].data.data(), buffers[i].length);
        continue;
      }
      std::string whole(buffers[i].length, '\0');
      MYSQL_BIND again = {};
      again.buffer_type = MYSQL_TYPE_STRING;
      again.buffer = whole.data();
      again.buffer_length = whole.size();
      if (mysql_stmt_fetch_column(statement.get(), &again, i, 0) != 0) Fail(statement.get());
      row[i] = std::move(whole);
    }
  }
  if (status != MYSQL_NO_DATA) Fail(statement.get());
  return MariaDBRows(std::move(columns), std::move(rows));
}

}  // namespace wendro::sources

// One catalog query on a MariaDB/MySQL connection, run as a prepared
// statement so that every name it filters on travels as a bound parameter,
// never inside the SQL text. The whole result is read into memory as texts
// (null stays null), which is what a schema reader needs from the catalog.
#pragma once

#include <mysql.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wendro::sources {

// A statement that failed: the client library's error number and text.
class MariaDBQueryError : public std::runtime_error {
 public:
  MariaDBQueryError(unsigned number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  unsigned Number() const { return number_; }

 private:
  unsigned number_;
};

class MariaDBRows {
 public:
  using Row = std::vector<std::optional<std::string>>;

  std::size_t Size() const { return rows_.size(); }
  // The value of the named column in row `row`; the name must be one the
  // query selects.
  const std::optional<std::string>& At(std::size_t row, std::string_view column) const;
  std::string Text(std::size_t row, std::string_view column) const {
    return At(row, column).value_or("");
  }
  std::optional<int64_t> Number(std::size_t row, std::string_view column) const;

 private:
  friend MariaDBRows RunMariaDBQuery(MYSQL*, std::string_view, const std::vector<std::string>&);
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
};

// Prepares `sql`, binds `parameters` to its '?' marks in order as texts,
// runs it and reads every row. Throws MariaDBQueryError.
MariaDBRows RunMariaDBQuery(MYSQL* connection, std::string_view sql,
                            const std::vector<std::string>& parameters);

}  // namespace wendro::sources

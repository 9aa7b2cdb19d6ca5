// The rows of one information_schema query, fetched whole as texts (null
// stays null) and read by the column names the query selects. The native
// client and the ODBC reader both fill it, so that one catalog reader
// (mariadb_catalog.h) serves both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wendro::sources {

class MariaDBRows {
 public:
  using Row = std::vector<std::optional<std::string>>;

  MariaDBRows() = default;
  // `columns` names the values of each row, in order.
  MariaDBRows(std::vector<std::string> columns, std::vector<Row> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {}

  std::size_t Size() const { return rows_.size(); }
  // The value of the named column in row `row`; the name must be one the
  // query selects.
  const std::optional<std::string>& At(std::size_t row, std::string_view column) const;
  std::string Text(std::size_t row, std::string_view column) const {
    return At(row, column).value_or("");
  }
  std::optional<int64_t> Number(std::size_t row, std::string_view column) const;

 private:
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
};

}  // namespace wendro::sources

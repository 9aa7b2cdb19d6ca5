// Columns are few (a dozen at most), so a value is found by a linear
// search of the names.
#include "sources/mariadb_rows.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace wendro::sources {

const std::optional<std::string>& MariaDBRows::At(std::size_t row, std::string_view column) const {
  auto it = std::find(columns_.begin(), columns_.end(), column);
  if (it == columns_.end())
    throw std::logic_error("the catalog query selects no column " + std::string(column));
  return rows_.at(row)[static_cast<std::size_t>(it - columns_.begin())];
}

std::optional<int64_t> MariaDBRows::Number(std::size_t row, std::string_view column) const {
  const std::optional<std::string>& text = At(row, column);
  if (!text) return std::nullopt;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error == std::errc::result_out_of_range) return INT64_MAX;  // beyond any size a field holds
  if (error != std::errc()) return std::nullopt;
  return value;
}

}  // namespace wendro::sources

// One catalog query on a MariaDB/MySQL connection, run as a prepared
// statement so that every name it filters on travels as a bound parameter,
// never inside the SQL text. The whole result is read into memory as texts
// (null stays null), which is what a schema reader needs from the catalog.
#pragma once

#include <mysql.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sources/mariadb_rows.h"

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

// Prepares `sql`, binds `parameters` to its '?' marks in order as texts,
// runs it and reads every row. Throws MariaDBQueryError.
MariaDBRows RunMariaDBQuery(MYSQL* connection, std::string_view sql,
                            const std::vector<std::string>& parameters);

}  // namespace wendro::sources

// Writing passwords and names into the connection texts of the database
// tests: as a URI part, and as a quoted key=value (or SQL) value.
#pragma once

#include <string>

namespace wendro::test_support {

// Every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(const std::string& text);

// The text between single quotes, each quote and backslash escaped with a
// backslash: a libpq key=value value, a MariaDB string literal.
std::string BackslashQuoted(const std::string& text);

}  // namespace wendro::test_support

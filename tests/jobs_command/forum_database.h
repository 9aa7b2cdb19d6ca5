// A forum's database on the tests' PostgreSQL server, made once for all the
// tests of the program: the same table name in two schemas, a view, a
// function with two overloads and a procedure.
#pragma once

#include <string>

namespace wendro::e2e {

// A postgresql:// URI of the database, created on first use and dropped
// when the program ends.
const std::string& ForumDatabase();

}  // namespace wendro::e2e

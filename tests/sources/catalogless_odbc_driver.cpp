// An ODBC driver that connects but offers only two of the catalog functions
// (SQLTables and SQLColumns, not SQLPrimaryKeys, SQLProcedures or
// SQLProcedureColumns), for the test of a driver that cannot describe a
// schema. The driver manager reports the functions a driver lacks from the
// symbols it exports, so leaving them out is all it takes.
#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace {
struct Handle {
  SQLSMALLINT type;
};
}  // namespace

extern "C" {

SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE* out) {
  *out = new Handle{type};
  return SQL_SUCCESS;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
  delete static_cast<Handle*>(handle);
  return SQL_SUCCESS;
}

SQLRETURN SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
  return SQL_SUCCESS;
}
SQLRETURN SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) {
  return SQL_SUCCESS;
}

SQLRETURN SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR* out,
                           SQLSMALLINT out_size, SQLSMALLINT* out_length, SQLUSMALLINT) {
  if (out && out_size > 0) out[0] = 0;
  if (out_length) *out_length = 0;
  return SQL_SUCCESS;
}

SQLRETURN SQLConnect(SQLHDBC, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT) {
  return SQL_SUCCESS;
}

SQLRETURN SQLDisconnect(SQLHDBC) {
  return SQL_SUCCESS;
}

// Every text it is asked for is its name.
SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT, SQLPOINTER value, SQLSMALLINT size,
                     SQLSMALLINT* length) {
  static const char kName[] = "Catalogless";
  if (value && size > 0) {
    std::strncpy(static_cast<char*>(value), kName, static_cast<std::size_t>(size));
    static_cast<char*>(value)[size - 1] = 0;
  }
  if (length) *length = sizeof kName - 1;
  return SQL_SUCCESS;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*,
                        SQLSMALLINT, SQLSMALLINT*) {
  return SQL_NO_DATA;
}

// A reader that checks the functions first never calls these two.
SQLRETURN SQLTables(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                    SQLCHAR*, SQLSMALLINT) {
  return SQL_ERROR;
}
SQLRETURN SQLColumns(SQLHSTMT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                     SQLCHAR*, SQLSMALLINT) {
  return SQL_ERROR;
}

}  // extern "C"

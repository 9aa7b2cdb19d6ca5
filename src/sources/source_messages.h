// Making a client library's text fit to show in a source's error message.
//
// A database source's error text comes from a client library (libpq, an
// ODBC driver) that may quote back a part of the connection text it could
// not read, password included. Every message a source shows therefore goes
// through HideSecrets with the passwords that PasswordsIn found in the
// connection text, plus the ones the source's own reading of it finds
// (libpq's, odbc_connection_text.h) and the environment supplies
// (PGPASSWORD, MYSQL_PWD).
// Such texts also span several lines, while an error is one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendro::sources {

// The passwords a connection text holds, as written and (for a URI) as
// percent-decoded: the password of a postgresql:// URI's user part or its
// "password" query parameter; "password=" of a libpq key/value text; "PWD="
// or "Password=" of an ODBC connection string, with or without braces.
std::vector<std::string> PasswordsIn(std::string_view connection_text);

// Adds each blank-separated word of three bytes or more of every secret
// that has several: a client library that splits a text at blanks may
// quote one word of a password.
void AddWordsOfSecrets(std::vector<std::string>& secrets);

// The text with every occurrence of every non-empty secret replaced by
// "***", the longest secrets first, so that no part of a longer one that
// holds a shorter one is left.
std::string HideSecrets(std::string text, std::vector<std::string> secrets);

// The text on one line: each run of line breaks, tabs and blanks becomes one
// blank, and none is left at either end.
std::string OneLine(std::string_view text);

}  // namespace wendro::sources

// Passwords inside connection texts, and their removal from messages.
//
// A database source's error text comes from a client library (libpq, an
// ODBC driver) that may quote back a part of the connection text it could
// not read, password included. Every message a source shows therefore goes
// through HideSecrets with the passwords that PasswordsIn found in the
// connection text, plus the ones the environment supplies (PGPASSWORD).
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

// The text with every occurrence of every non-empty secret replaced by "***".
std::string HideSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace wendro::sources

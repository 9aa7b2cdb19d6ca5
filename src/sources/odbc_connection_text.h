// Reading an ODBC connection string for what a message may show of it.
//
// A connection string is KEY=VALUE attributes parted by ";", a value that
// holds ";" written in braces. The text goes to the driver manager and the
// driver as it is, and they do not all read a "}" inside braces alike: one
// takes "}}" for a "}", another ends the value at the first "}", a third
// only at a "}" that a ";" or the end follows. What the source shows must
// be safe under every one of those readings, so the reader here finds two
// things:
//
// - the attributes it is sure of: those before the first braced value
//   that the readings disagree on, or the first unbraced value with a
//   brace in it (what comes after it may be a piece of a password under
//   one of them), each value as written;
// - the secrets: every password value as each reading gives it, and every
//   piece of the text that is no KEY=VALUE attribute (an unbraced password
//   with a ";" goes on in such a piece), for the source to hide in any
//   message, the driver's included.
//
// A key is a password's when its name holds "pwd" or "pass" in any letter
// case (PWD, Password, SSLPassword, ...): a false match only hides more.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendro::sources {

struct OdbcAttribute {
  std::string key;    // as written, blanks around it left out
  std::string value;  // as written, without the braces around it
};

struct OdbcConnectionText {
  std::vector<OdbcAttribute> attributes;
  std::vector<std::string> secrets;
};

OdbcConnectionText ReadOdbcConnectionText(std::string_view text);

}  // namespace wendro::sources

// The three readings of a braced value are found in one pass each; the
// attributes are read under the one that takes "}}" for "}", which is what
// the ODBC grammar says and the drivers the tests use do.
#include "sources/odbc_connection_text.h"

#include <algorithm>
#include <cctype>

#include "core/trim.h"

namespace wendro::sources {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  return TrimmedOf(text, kBlanks);
}

bool IsPasswordKey(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("pwd") != std::string::npos || lower.find("pass") != std::string::npos;
}

void AddSecret(std::vector<std::string>& secrets, std::string_view secret) {
  if (!secret.empty()) secrets.emplace_back(secret);
}

// Only blanks, then a ";" or the end, from text[at] on.
bool EndsAttribute(std::string_view text, std::size_t at) {
  std::size_t next = text.find_first_not_of(kBlanks, at);
  return next == std::string_view::npos || text[next] == ';';
}

// Where a value whose "{" is at text[open] ends under each reading: the
// index of its closing "}", or text.size() when there is none.
struct BracedValue {
  std::size_t first_close = 0;    // the first "}"
  std::size_t doubled_close = 0;  // the first "}" that is not "}}"
  std::size_t final_close = 0;    // the first "}" that ends the attribute
  std::string undoubled;          // the value with each "}}" read as "}"

  bool ReadingsAgree(std::size_t end) const {
    return first_close < end && first_close == doubled_close && first_close == final_close;
  }
};

BracedValue ReadBraced(std::string_view text, std::size_t open) {
  BracedValue value;
  value.first_close = std::min(text.find('}', open + 1), text.size());
  value.doubled_close = value.final_close = text.size();
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] != '}') {
      value.undoubled += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '}') {
      value.undoubled += '}';
      ++i;
    } else {
      value.doubled_close = i;
      break;
    }
  }
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '}' && EndsAttribute(text, i + 1)) {
      value.final_close = i;
      break;
    }
  }
  return value;
}

}  // namespace

OdbcConnectionText ReadOdbcConnectionText(std::string_view text) {
  OdbcConnectionText read;
  bool sure = true;             // no reading has parted from the others yet
  bool after_password = false;  // the attribute before was a password's
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t semicolon = std::min(text.find(';', at), text.size());
    std::size_t equals = text.find('=', at);
    if (equals >= semicolon) {  // no attribute: an unbraced password may go on here
      if (after_password) AddSecret(read.secrets, Trimmed(text.substr(at, semicolon - at)));
      at = semicolon + 1;
      continue;
    }
    std::string key(Trimmed(text.substr(at, equals - at)));
    after_password = IsPasswordKey(key);
    std::size_t start = equals + 1;
    if (start < text.size() && text[start] == '{') {
      BracedValue braced = ReadBraced(text, start);
      if (after_password) {
        for (std::size_t close : {braced.first_close, braced.doubled_close, braced.final_close}) {
          AddSecret(read.secrets, text.substr(start + 1, close - start - 1));
        }
        AddSecret(read.secrets, braced.undoubled);
      }
      if (sure && !braced.ReadingsAgree(text.size())) {
        sure = false;
        AddSecret(read.secrets, Trimmed(text.substr(start)));
      }
      if (sure) {
        read.attributes.push_back(
            {key, std::string(text.substr(start + 1, braced.first_close - start - 1))});
      }
      at = std::min(text.find(';', braced.doubled_close), text.size()) + 1;
    } else {
      std::string_view value = text.substr(start, semicolon - start);
      if (after_password) {
        AddSecret(read.secrets, value);
        AddSecret(read.secrets, Trimmed(value));
      }
      if (sure && value.find_first_of("{}") != std::string_view::npos) {
        sure = false;  // a brace that wanted braces around the value
        AddSecret(read.secrets, Trimmed(text.substr(start)));
      }
      if (sure) read.attributes.push_back({key, std::string(value)});
      at = semicolon + 1;
    }
  }
  return read;
}

}  // namespace wendro::sources

// Finding passwords in connection texts is deliberately generous: a false
// match only hides a few more characters of an error message, a miss shows
// a password.
#include "sources/source_messages.h"

#include <algorithm>
#include <cctype>

namespace wendro::sources {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

void AddSecret(std::vector<std::string>& out, std::string_view raw) {
  if (raw.empty()) return;
  out.emplace_back(raw);
  std::string decoded = PercentDecoded(raw);
  if (decoded != raw) out.push_back(std::move(decoded));
}

// postgresql://user:secret@host/db?password=secret
void UriPasswords(std::string_view uri, std::vector<std::string>& out) {
  std::size_t scheme = uri.find("://");
  if (scheme == std::string_view::npos) return;
  std::string_view rest = uri.substr(scheme + 3);
  std::size_t authority_end = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, authority_end);
  std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    std::string_view user_info = authority.substr(0, at);
    std::size_t colon = user_info.find(':');
    if (colon != std::string_view::npos) AddSecret(out, user_info.substr(colon + 1));
  }
  std::size_t query = uri.find('?');
  while (query != std::string_view::npos) {
    std::string_view param = uri.substr(query + 1);
    std::size_t end = param.find('&');
    std::string_view pair = param.substr(0, end);
    std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && EqualsNoCase(pair.substr(0, eq), "password")) {
      AddSecret(out, pair.substr(eq + 1));
    }
    query = end == std::string_view::npos ? end : query + 1 + end;
  }
}

// The word that ends the text, blanks after it ignored: "a=1 password " gives
// "password".
std::string_view KeyBefore(std::string_view text) {
  text = Trim(text);
  std::size_t start = text.size();
  while (start > 0 &&
         (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_'))
    --start;
  return text.substr(start);
}

// Key/value texts: libpq's "password = 'it''s'" and ODBC's "PWD={a;b};".
void KeyValuePasswords(std::string_view text, std::vector<std::string>& out) {
  for (std::size_t eq = text.find('='); eq != std::string_view::npos; eq = text.find('=', eq + 1)) {
    std::string_view key = KeyBefore(text.substr(0, eq));
    if (!EqualsNoCase(key, "password") && !EqualsNoCase(key, "pwd")) continue;
    std::string_view value = text.substr(eq + 1);
    std::size_t lead = value.find_first_not_of(" \t");
    if (lead == std::string_view::npos) continue;
    value.remove_prefix(lead);
    char open = value.front();
    if (open == '{' || open == '\'') {
      char close = open == '{' ? '}' : '\'';
      std::string unquoted;
      std::size_t i = 1;
      for (; i < value.size(); ++i) {
        if (value[i] == close && i + 1 < value.size() && value[i + 1] == close) {
          unquoted += close;
          ++i;
        } else if (value[i] == '\\' && open == '\'' && i + 1 < value.size()) {
          unquoted += value[++i];
        } else if (value[i] == close) {
          break;
        } else {
          unquoted += value[i];
        }
      }
      AddSecret(out, unquoted);
      AddSecret(out, value.substr(1, i - 1));
    } else {
      AddSecret(out, value.substr(0, value.find_first_of(" \t;")));
    }
  }
}

}  // namespace

std::vector<std::string> PasswordsIn(std::string_view connection_text) {
  std::vector<std::string> out;
  UriPasswords(connection_text, out);
  KeyValuePasswords(connection_text, out);
  return out;
}

void AddWordsOfSecrets(std::vector<std::string>& secrets) {
  for (std::size_t i = 0, whole = secrets.size(); i < whole; ++i) {
    std::string secret = secrets[i];
    for (std::size_t start = 0; start < secret.size();) {
      std::size_t end = std::min(secret.find(' ', start), secret.size());
      if (end - start >= 3 && end - start < secret.size()) {
        secrets.push_back(secret.substr(start, end - start));
      }
      start = end + 1;
    }
  }
}

std::string HideSecrets(std::string text, std::vector<std::string> secrets) {
  std::stable_sort(secrets.begin(), secrets.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
      text.replace(at, secret.size(), "***");
    }
  }
  return text;
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\n' && c != '\r' && c != '\t' && c != ' ') {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace wendro::sources

// Case forms of names: HTTPServer, http_server, httpServer, http-server.
//
// One routine serves every place that turns a name into a case form (the
// template functions, the command's file-name patterns, the Mustache
// lambdas), so a name gets the same words everywhere.
//
// A name is cut into words first, then the words are cased and joined. The
// cuts fall at blanks, underscores, hyphens and full stops (which are
// dropped), before an upper-case letter that follows a lower-case one
// (orderLine), before the last capital of a run of capitals that a
// lower-case letter follows (HTTPServer is HTTP + Server), and where
// letters meet digits (line2 is line + 2) or letters with case meet
// letters without (顧客ID is 顧客 + ID). Letters of every script count.
// Other characters ("$", "#") stay inside the word they stand in. Letter
// case is mapped through the locale, so Turkish names keep their dotted i.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "wendro/locale.h"
#include "wendro/text.h"

namespace wendro {

enum class CaseForm {
  kPascal,  // OrderLineId: every word capitalised, joined
  kCamel,   // orderLineId: the same, the first word in lower case
  kSnake,   // order_line_id: lower-case words joined by "_"
  kKebab,   // order-line-id: lower-case words joined by "-"
  kUpper,   // ORDER_LINE ID: the whole text in upper case, not cut into words
  kLower,   // order_line id: the whole text in lower case, not cut into words
};

// The form of a name as the file-name patterns and lambdas write it:
// "pascal", "camel", "snake", "kebab", "upper", "lower" (lower case only).
std::optional<CaseForm> CaseFormByName(std::string_view name);

// The words of a name, as they stand in it (no case change).
std::vector<Text> SplitWords(TextView name);

// The name in the given form; the empty text for a name without words.
Text ToCaseForm(TextView name, CaseForm form, const Locale& locale);

}  // namespace wendro

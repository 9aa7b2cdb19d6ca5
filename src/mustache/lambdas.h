// The lambdas of every template: sections that transform what they render.
//
//   {{#pascal}}{{name}}{{/pascal}}   order lines -> OrderLines
//   camel, snake, kebab, upper, lower  (the word rules of the classic
//                                       functions and of --name)
//   {{#trim}}...{{/trim}}            blanks and line breaks at both ends removed
//   {{#sqlquote}}...{{/sqlquote}}    an SQL string literal: 'it''s'
//   {{#bracket}}...{{/bracket}}      an SQL name, bracketed when not plain
//
// The section's content is rendered first, then transformed, so the
// lambdas nest and take any text ({{#snake}}{{owner}} {{name}}{{/snake}}).
#pragma once

#include <memory>

#include "mustache/template_files.h"
#include "wendro/locale.h"

namespace wendro::mustache {

// Sets the lambdas as keys of `shared`; letter case follows the locale.
void AddLambdas(Data& shared, std::shared_ptr<const Locale> locale);

}  // namespace wendro::mustache

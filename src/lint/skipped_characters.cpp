// After a field move, a var statement, a do until's condition, a comment and
// the "loop" that ends a loop, the run moves its cursor onto the next
// character and then steps past it: that character is never tested. A
// blank there is harmless; anything else is lost, and a statement that
// starts there is not read.
#include "lint/checks.h"

namespace wendro::lint {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

Text WhatEnds(const Statement& s) {
  switch (s.kind) {
    case StatementKind::kComment:
      return u"the comment's `-/`";
    case StatementKind::kVar:
      return u"the `;` of `var`";
    case StatementKind::kDoUntil:
      return u"the `;` of `do until`";
    default:
      return u"`" + Text(s.keyword) + u"`";
  }
}

void Warn(TextView script, int32_t skipped, const Text& what, Warnings& out) {
  if (skipped < 1 || skipped > static_cast<int32_t>(script.size())) return;
  const auto at = static_cast<std::size_t>(skipped - 1);
  if (IsBlank(script[at])) return;
  // A character of two code units is shown whole; the run skips only its
  // first unit.
  const bool pair = at + 1 < script.size() && script[at] >= 0xD800 && script[at] <= 0xDBFF;
  const Text shown(script.substr(at, pair ? 2 : 1));
  out.push_back({skipped, u"the run skips the character right after " + what + u", here `" + shown +
                              u"`, so what it begins is lost; put a line break "
                              u"after " +
                              what});
}

}  // namespace

void CheckSkippedCharacters(const TemplateOutline& outline, TextView script, Warnings& out) {
  for (const Statement& s : outline.statements) {
    if (s.complete && s.skipped != 0) Warn(script, s.skipped, WhatEnds(s), out);
  }
  for (const BlockWord& w : outline.block_words) {
    if (w.kind == BlockWordKind::kLoop) Warn(script, w.position + 4, u"`loop`", out);
  }
}

}  // namespace wendro::lint

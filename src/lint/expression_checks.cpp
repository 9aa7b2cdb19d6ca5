// Traps inside the texts that the run evaluates (the values of write and
// set, the conditions of if and do until):
// - a built-in name in quoted text, which pass 1 calls like any other;
// - a call whose parentheses go deeper than the one level that the
//   argument reader skips, so an argument ends at the wrong ")";
// - an operator with nothing after it, which the fold ignores, and the
//   first of two operators in a row, which the second replaces;
// - in a condition, a "<", ">" or "=" in quoted text, which the condition
//   test takes as part of its comparison like any other.
// Quoted text is followed the way the run pairs double quotes: each one
// opens or closes, in order.
#include "expr/functions.h"
#include "lint/checks.h"

namespace wendro::lint {
namespace {

bool IsArithmetic(char16_t c) {
  return c == u'+' || c == u'-' || c == u'*' || c == u'\\' || c == u'/' || c == u'&';
}

bool IsComparison(char16_t c) {
  return c == u'<' || c == u'>' || c == u'=';
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsCondition(const Statement& s) {
  return s.kind == StatementKind::kIf || s.kind == StatementKind::kDoUntil;
}

struct ExpressionScan {
  TextView script;
  const Statement& statement;
  Warnings& out;
  int32_t nested_until = 0;  // inside a call already warned about
  bool comparison_warned = false;

  char16_t At(int32_t pos) const { return script[static_cast<std::size_t>(pos - 1)]; }
  int32_t End() const { return statement.text.end; }

  void NameInQuotes(int32_t pos, TextView name) {
    const TextView written = script.substr(static_cast<std::size_t>(pos - 1), name.size());
    const TextView head = written.substr(0, written.size() - 2);
    const TextView tail = written.substr(written.size() - 2);
    out.push_back({pos, u"`" + Text(written) +
                            u"` in quoted text is called as the function: "
                            u"the run puts its result there and the quotes no longer pair as "
                            u"written; write it in two pieces, \"" +
                            Text(head) + u"\" & \"" + Text(tail) + u"\""});
  }

  // The deepest level of parentheses from the call's own "(" (level 1) to
  // its ")", quoted text skipped; the position after the call goes to *end.
  int Depth(int32_t open, int32_t* end) const {
    int depth = 0, deepest = 0;
    for (int32_t i = open; i < End(); ++i) {
      const char16_t c = At(i);
      if (c == u'"') {
        std::size_t close = script.find(u'"', static_cast<std::size_t>(i));
        if (close == TextView::npos || static_cast<int32_t>(close) + 1 >= End()) break;
        i = static_cast<int32_t>(close) + 1;
      } else if (c == u'(') {
        deepest = std::max(deepest, ++depth);
      } else if (c == u')' && --depth == 0) {
        *end = i + 1;
        return deepest;
      }
    }
    *end = End();
    return deepest;
  }

  void Call(int32_t pos, TextView name) {
    if (pos < nested_until) return;
    int32_t end;
    if (Depth(pos + static_cast<int32_t>(name.size()) - 1, &end) < 3) return;
    nested_until = end;
    const TextView written = script.substr(static_cast<std::size_t>(pos - 1), name.size());
    out.push_back({pos, u"`" + Text(written) +
                            u"` holds parentheses two levels deep: an "
                            u"argument is read past one level only, so it ends at an inner `)`; "
                            u"compute the inner part into a variable first"});
  }

  void Operator(int32_t pos) {
    int32_t next = pos + 1;
    while (next < End() && IsBlank(At(next))) ++next;
    const Text op(1, At(pos));
    const bool condition = IsCondition(statement);
    if (next == End() || At(next) == u')' || At(next) == u',' ||
        (condition && IsComparison(At(next)))) {
      out.push_back({pos, u"`" + op + u"` with nothing after it: the run ignores it"});
    } else if (IsArithmetic(At(next))) {
      out.push_back({pos, u"`" + op + u"` followed by `" + Text(1, At(next)) +
                              u"`: of two operators in a row the run keeps only the second"});
    }
  }

  void ComparisonInQuotes(int32_t pos) {
    if (comparison_warned) return;
    comparison_warned = true;
    const Text c(1, At(pos));
    out.push_back({pos, u"`" + c +
                            u"` in quoted text of a condition is part of its comparison: "
                            u"a condition splits at every `<`, `>` and `=`, quoted or not; set a "
                            u"variable to the text first and use the variable here"});
  }

  void Run() {
    bool quoted = false;
    for (int32_t i = statement.text.begin; i < End(); ++i) {
      const char16_t c = At(i);
      if (c == u'"') {
        quoted = !quoted;
        continue;
      }
      if (TextView name = BuiltInNameAt(script, i); !name.empty()) {
        if (quoted) {
          NameInQuotes(i, name);
        } else {
          Call(i, name);
        }
        i += static_cast<int32_t>(name.size()) - 1;
      } else if (!quoted && IsArithmetic(c)) {
        Operator(i);
      } else if (quoted && IsComparison(c) && IsCondition(statement)) {
        ComparisonInQuotes(i);
      }
    }
  }
};

}  // namespace

void CheckExpressions(const TemplateOutline& outline, TextView script, Warnings& out) {
  for (const Statement& s : outline.statements) {
    const bool evaluated =
        s.kind == StatementKind::kWrite || s.kind == StatementKind::kSet || IsCondition(s);
    if (evaluated && s.complete) ExpressionScan{script, s, out}.Run();
  }
}

}  // namespace wendro::lint

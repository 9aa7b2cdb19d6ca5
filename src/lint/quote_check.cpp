// A double quote without its partner. The run pairs double quotes in order,
// so one missing quote makes every later pair open where the eye sees a
// close: a statement's quoted text runs on into the next statement, and
// the last quote of the template hides the rest from every search, so the
// statement being read never finds its ";". The outline ends at that
// statement; the check then looks for where the pairing went wrong: the
// first quoted text that holds a line starting with a statement, which is
// where a statement was swallowed. Without one, the quote that has no
// partner is named.
#include "lint/checks.h"

namespace wendro::lint {
namespace {

// True when the quoted text between the two positions holds a line that
// begins with a statement keyword.
bool SwallowsAStatement(TextView script, std::size_t open, std::size_t close) {
  for (std::size_t i = open + 1; i < close; ++i) {
    if (script[i] == u'\n' && i + 1 < close &&
        !StatementKeywordAt(script, static_cast<int32_t>(i) + 2).empty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckQuotes(const TemplateOutline& outline, TextView script, Warnings& out) {
  if (outline.statements.empty() || outline.statements.back().complete) return;
  const Statement& stopped = outline.statements.back();
  if (stopped.kind == StatementKind::kComment) return;
  std::vector<std::size_t> quotes;
  for (auto i = static_cast<std::size_t>(stopped.text.begin - 1); i < script.size(); ++i) {
    if (script[i] == u'"') quotes.push_back(i);
  }
  if (quotes.size() % 2 == 0) return;  // the terminator is missing, not a quote
  for (std::size_t k = 0; k + 1 < quotes.size(); k += 2) {
    if (SwallowsAStatement(script, quotes[k], quotes[k + 1])) {
      out.push_back({static_cast<int32_t>(quotes[k]) + 1,
                     u"a double quote without its partner: the quoted text that opens here "
                     u"runs on into the statements of the lines below, and from there on the "
                     u"quotes pair up differently from how they read"});
      return;
    }
  }
  out.push_back({static_cast<int32_t>(quotes.back()) + 1,
                 u"a double quote without its partner: everything after it is quoted text, "
                 u"so the statement never finds its end"});
}

}  // namespace wendro::lint

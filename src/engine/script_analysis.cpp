// Building the analysis: the sites, then each statement's reads, answered
// from one table per keyword.
#include "engine/script_analysis.h"

#include <algorithm>

#include "expr/keyword_scan.h"
#include "expr/script_reads.h"

namespace wendro {
namespace {

constexpr TextView kElse = u"else";
constexpr TextView kEndif = u"endif";
constexpr TextView kLoop = u"loop";
constexpr TextView kCommentEnd = u"-/";

int32_t Length(TextView text) {
  return static_cast<int32_t>(text.size());
}

// The 1-based positions where `keyword` stands, rising.
std::vector<int32_t> Occurrences(TextView text, TextView keyword) {
  std::vector<int32_t> at;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) == keyword[0] &&
        KeywordAt(text, static_cast<int32_t>(i + 1), keyword)) {
      at.push_back(static_cast<int32_t>(i + 1));
    }
  }
  return at;
}

// The first element at or after `start`, as an index (the size for none).
std::size_t FirstFrom(const std::vector<int32_t>& rising, int32_t start) {
  return static_cast<std::size_t>(std::lower_bound(rising.begin(), rising.end(), start) -
                                  rising.begin());
}

// What FindKeyword(start, text, keyword) gives, for any start, from the
// keyword's and the quotes' positions alone: the search from a start stops
// at the first of them that follows; on a keyword it has its answer, on a
// quote without a partner it gives up, and on a quote with one it goes on
// after the partner, whose answer was found once for each quote (from the
// last one back).
class KeywordSearches {
 public:
  KeywordSearches(TextView text, TextView keyword, const std::vector<int32_t>& quotes)
      : at_(Occurrences(text, keyword)), quotes_(quotes), after_quote_(quotes.size(), 0) {
    for (std::size_t q = quotes.size(); q-- > 0;) {
      if (q + 1 < quotes.size()) after_quote_[q] = From(quotes[q + 1] + 1);
    }
  }

  int32_t From(int32_t start) const {
    start = std::max(start, 1);
    const std::size_t k = FirstFrom(at_, start), q = FirstFrom(quotes_, start);
    if (q == quotes_.size() || (k < at_.size() && at_[k] < quotes_[q])) {
      return k < at_.size() ? at_[k] : 0;
    }
    return after_quote_[q];  // 0 for the last quote, which has no partner
  }

  // FindKeywordBefore(start, limit, text, keyword): the same walk, cut at
  // the limit.
  int32_t Before(int32_t start, int32_t limit) const {
    int32_t found = From(start);
    return found != 0 && found < limit ? found : 0;
  }

 private:
  std::vector<int32_t> at_;
  const std::vector<int32_t>& quotes_;
  std::vector<int32_t> after_quote_;
};

// The 1-based positions of the double quotes.
std::vector<int32_t> Quotes(TextView text) {
  std::vector<int32_t> quotes;
  for (std::size_t i = text.find(u'"'); i != TextView::npos; i = text.find(u'"', i + 1)) {
    quotes.push_back(static_cast<int32_t>(i + 1));
  }
  return quotes;
}

// Where a comment's end "-/" is searched: plainly, literals not skipped.
class CommentEnds {
 public:
  explicit CommentEnds(TextView text) {
    for (std::size_t i = text.find(kCommentEnd); i != TextView::npos;
         i = text.find(kCommentEnd, i + 1)) {
      at_.push_back(static_cast<int32_t>(i + 1));
    }
  }
  // The first "-/" at or after the position, or 0.
  int32_t From(int32_t start) const {
    const std::size_t k = FirstFrom(at_, start);
    return k < at_.size() ? at_[k] : 0;
  }

 private:
  std::vector<int32_t> at_;
};

struct Searches {
  explicit Searches(TextView script)
      : quotes(Quotes(script)),
        semicolon(script, u";", quotes),
        equals(script, u"=", quotes),
        then(script, u"then", quotes),
        endif(script, kEndif, quotes),
        otherwise(script, kElse, quotes),
        loop(script, kLoop, quotes),
        comment_ends(script) {}

  std::vector<int32_t> quotes;
  KeywordSearches semicolon, equals, then, endif, otherwise, loop;
  CommentEnds comment_ends;
};

// A statement's reads, planned when each finds its terminator.
void Plan(ScriptSite& site, TextView script, const Locale& locale, const Searches& find) {
  const int32_t after = site.position + Length(site.statement->keyword);
  switch (site.statement->kind) {
    case StatementKind::kComment: {
      const int32_t close = find.comment_ends.From(after);
      if (close == 0) return;
      site.end = close + Length(kCommentEnd);
      break;
    }
    case StatementKind::kWrite: {
      site.end = find.semicolon.From(after);
      if (site.end == 0) return;
      site.expression = PreparedExpression::Of(ExpressionText(script, after, site.end), locale);
      break;
    }
    case StatementKind::kVar:
      site.end = find.semicolon.From(after);
      if (site.end == 0) return;
      site.name = StatementText(script, after, site.end);
      break;
    case StatementKind::kSet:
      site.end = find.equals.From(after);
      if (site.end == 0) return;
      site.expression_end = find.semicolon.From(site.end + 1);
      if (site.expression_end == 0) return;
      site.name = StatementText(script, after, site.end);
      site.expression =
          PreparedExpression::Of(ExpressionText(script, site.end + 1, site.expression_end), locale);
      site.appends = site.expression.chain && site.expression.chain->JoinsOnto(site.name);
      break;
    case StatementKind::kIf: {
      site.end = find.then.From(after);
      if (site.end == 0) return;
      site.condition = PreparedCondition::Of(StatementText(script, after, site.end), locale);
      const int32_t resume = site.end + 1;
      site.endif = find.endif.From(resume);
      site.otherwise =
          site.endif != 0 ? find.otherwise.Before(resume, site.endif) : find.otherwise.From(resume);
      break;
    }
    case StatementKind::kDoUntil:
      site.end = find.semicolon.From(after);
      if (site.end == 0) return;
      site.loop = find.loop.From(site.end + 1);
      if (site.loop == 0) return;
      site.condition = PreparedCondition::Of(StatementText(script, after, site.end), locale);
      break;
    case StatementKind::kFirstField:
    case StatementKind::kNextField:
    case StatementKind::kPreviousField:
    case StatementKind::kLastField:
      return;  // nothing read
  }
  site.planned = true;
}

}  // namespace

ScriptAnalysis::ScriptAnalysis(TextView script, const Locale& locale)
    : next_(script.size() + 2, 0), length_(Length(script)) {
  for (int32_t p = 1; p <= length_; ++p) {
    const StatementKeyword* statement = StatementAt(script, p);
    const bool block_word = KeywordAt(script, p, kElse) || KeywordAt(script, p, kEndif);
    if (statement || block_word)
      sites_.push_back(ScriptSite{.position = p, .statement = statement});
  }
  const Searches find(script);
  for (ScriptSite& site : sites_) {
    if (KeywordAt(script, site.position, kElse)) site.endif_after = find.endif.From(site.position);
    if (site.statement) Plan(site, script, locale, find);
  }
  auto index = static_cast<int32_t>(sites_.size());
  for (int32_t p = length_ + 1; p >= 1; --p) {
    if (index > 0 && sites_[static_cast<std::size_t>(index - 1)].position == p) --index;
    next_[static_cast<std::size_t>(p)] = index;
  }
}

}  // namespace wendro

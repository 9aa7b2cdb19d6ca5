// Building the analysis: one pass marks the sites and every keyword the
// statements search for, then each statement's reads are answered from the
// marks.
#include "engine/script_analysis.h"

#include <algorithm>
#include <array>
#include <utility>

#include "expr/keyword_scan.h"
#include "expr/script_reads.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

constexpr TextView kElse = u"else";
constexpr TextView kEndif = u"endif";
constexpr TextView kLoop = u"loop";
constexpr TextView kCommentEnd = u"-/";
constexpr TextView kThen = u"then";

int32_t Length(TextView text) {
  return static_cast<int32_t>(text.size());
}

// Everything the analysis looks for, found in one pass over the text: the
// characters that can start none of it (most of them) cost one table look
// each. Positions are 1-based and rising.
struct TextMarks {
  struct SitePlace {
    int32_t position;
    const StatementKeyword* statement;
  };
  std::vector<SitePlace> sites;  // statement keywords and the block words
  std::vector<int32_t> quotes, semicolons, equals, thens, endifs, elses, loops, comment_ends;

  explicit TextMarks(TextView text);
};

// The lower-case ASCII characters that begin something the pass records.
constexpr std::array<bool, 128> MarkStarts() {
  std::array<bool, 128> starts{};
  for (const StatementKeyword& s : kStatements) starts[s.keyword[0]] = true;
  for (TextView word : {TextView(u";"), TextView(u"="), TextView(u"\""), kCommentEnd, kThen, kEndif,
                        kElse, kLoop}) {
    starts[word[0]] = true;
  }
  return starts;
}
constexpr std::array<bool, 128> kMarkStarts = MarkStarts();

TextMarks::TextMarks(TextView text) {
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t p = 1; p <= length; ++p) {
    const char16_t c = AsciiLower(text[static_cast<std::size_t>(p - 1)]);
    if (c >= kMarkStarts.size() || !kMarkStarts[c]) continue;
    switch (c) {
      case u'"':
        quotes.push_back(p);
        break;
      case u';':
        semicolons.push_back(p);
        break;
      case u'=':
        equals.push_back(p);
        break;
      case u'-':
        if (KeywordAt(text, p, kCommentEnd)) comment_ends.push_back(p);
        break;
      case u't':
        if (KeywordAt(text, p, kThen)) thens.push_back(p);
        break;
      case u'l':
        if (KeywordAt(text, p, kLoop)) loops.push_back(p);
        break;
      case u'e':
        if (KeywordAt(text, p, kElse)) {
          elses.push_back(p);
          sites.push_back({p, nullptr});
        } else if (KeywordAt(text, p, kEndif)) {
          endifs.push_back(p);
          sites.push_back({p, nullptr});
        }
        break;
      default:
        if (const StatementKeyword* statement = StatementAt(text, p)) {
          sites.push_back({p, statement});
        }
    }
  }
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
  KeywordSearches(std::vector<int32_t> at, const std::vector<int32_t>& quotes)
      : at_(std::move(at)), quotes_(quotes), after_quote_(quotes.size(), 0) {
    // From the last quote back: the search after quote q's partner meets
    // quote q + 2 next, and the first keyword after the partner only moves
    // back with q.
    std::size_t k = at_.size();
    for (std::size_t q = quotes.size(); q-- > 0;) {
      if (q + 1 == quotes.size()) continue;
      const int32_t start = quotes[q + 1] + 1;
      while (k > 0 && at_[k - 1] >= start) --k;
      const std::size_t next_quote = q + 2;
      if (next_quote == quotes.size() || (k < at_.size() && at_[k] < quotes[next_quote])) {
        after_quote_[q] = k < at_.size() ? at_[k] : 0;
      } else {
        after_quote_[q] = after_quote_[next_quote];
      }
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

// Every search a statement makes, answered from the marks.
struct Searches {
  explicit Searches(TextMarks& marks)
      : quotes(std::move(marks.quotes)),
        semicolon(std::move(marks.semicolons), quotes),
        equals(std::move(marks.equals), quotes),
        then(std::move(marks.thens), quotes),
        endif(std::move(marks.endifs), quotes),
        otherwise(std::move(marks.elses), quotes),
        loop(std::move(marks.loops), quotes),
        comment_ends(std::move(marks.comment_ends)) {}

  // Where a comment's end "-/" is searched: plainly, literals not skipped.
  int32_t CommentEndFrom(int32_t start) const {
    const std::size_t k = FirstFrom(comment_ends, start);
    return k < comment_ends.size() ? comment_ends[k] : 0;
  }

  std::vector<int32_t> quotes;
  KeywordSearches semicolon, equals, then, endif, otherwise, loop;
  std::vector<int32_t> comment_ends;
};

// A statement's reads, planned when each finds its terminator.
void Plan(ScriptSite& site, TextView script, const Locale& locale, const Searches& find) {
  const int32_t after = site.after;
  switch (site.kind) {
    case StatementKind::kComment: {
      const int32_t close = find.CommentEndFrom(after);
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
      site.steps_itself = site.expression.chain && site.expression.chain->StepsOnto(site.name);
      site.assigns_by_name = AssignsByNameAlone(site.name, locale);
      break;
    case StatementKind::kIf: {
      site.end = find.then.From(after);
      if (site.end == 0) return;
      site.condition = std::make_unique<const PreparedCondition>(
          PreparedCondition::Of(StatementText(script, after, site.end), locale));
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
      site.condition = std::make_unique<const PreparedCondition>(
          PreparedCondition::Of(StatementText(script, after, site.end), locale));
      break;
    case StatementKind::kFirstField:
    case StatementKind::kNextField:
    case StatementKind::kPreviousField:
    case StatementKind::kLastField:
      return;  // nothing read
  }
  site.planned = true;
}

// The routine that runs the site's statement, once its reads are planned.
uint8_t RoutineOf(const ScriptSite& site) {
  if (!site.planned) return static_cast<uint8_t>(site.kind);
  if (site.steps_itself && site.assigns_by_name) return kSteppingSetRoutine;
  return PlannedRoutine(site.kind);
}

}  // namespace

ScriptAnalysis::ScriptAnalysis(TextView script, const Locale& locale)
    : next_(script.size() + 2, nullptr), length_(Length(script)) {
  TextMarks marks(script);
  sites_.reserve(marks.sites.size() + 1);
  for (const TextMarks::SitePlace& place : marks.sites) {
    ScriptSite& site = sites_.emplace_back();
    site.position = place.position;
    site.statement = place.statement;
    if (place.statement) {
      site.after = place.position + Length(place.statement->keyword);
      site.kind = place.statement->kind;
    }
  }
  const Searches find(marks);
  for (ScriptSite& site : sites_) {
    if (site.statement) {
      Plan(site, script, locale, find);
      site.routine = RoutineOf(site);
      if (site.kind == StatementKind::kVar) ++declarations_;
    } else if (KeywordAt(script, site.position, kElse)) {
      site.block_word = BlockWord::kElse;
      site.endif_after = find.endif.From(site.position);
    } else {
      site.block_word = BlockWord::kEndif;
    }
  }
  sites_.emplace_back().position = length_ + 1;
  std::size_t index = sites_.size() - 1;
  for (int32_t p = length_; p >= 1; --p) {
    if (index > 0 && sites_[index - 1].position == p) --index;
    next_[static_cast<std::size_t>(p)] = &sites_[index];
  }
  next_[static_cast<std::size_t>(length_ + 1)] = &sites_.back();
}

}  // namespace wendro

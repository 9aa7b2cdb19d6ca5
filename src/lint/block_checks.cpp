// Blocks: the language keeps one pair of branch flags and one loop record,
// so an if inside an if, or a loop inside a loop, shares them with the
// block around it. A block's end is the first "endif" or "loop" after it,
// found by a search that skips quoted text but not comments or names.
#include <algorithm>

#include "lint/checks.h"

namespace wendro::lint {
namespace {

bool IsA(const Statement& s, StatementKind kind) {
  return s.kind == kind && s.complete;
}

// The block of the given kind, before statement `k`, whose body holds it.
bool InsideAnother(const std::vector<Statement>& statements, std::size_t k, StatementKind kind) {
  const int32_t at = statements[k].extent.begin;
  for (std::size_t i = 0; i < k; ++i) {
    const Statement& outer = statements[i];
    if (IsA(outer, kind) && outer.block_end != 0 && at >= outer.extent.end &&
        at < outer.block_end) {
      return true;
    }
  }
  return false;
}

bool ReachesLoopWord(const TemplateOutline& outline, int32_t position) {
  return std::any_of(
      outline.block_words.begin(), outline.block_words.end(),
      [&](const BlockWord& w) { return w.kind == BlockWordKind::kLoop && w.position == position; });
}

void CheckIf(const TemplateOutline& outline, std::size_t k, Warnings& out) {
  const Statement& s = outline.statements[k];
  if (s.block_end == 0) {
    out.push_back({s.extent.begin,
                   u"`if` without `endif` after it: when its condition is false, the run goes "
                   u"on at the next `else` further down, or stops with an error where there is "
                   u"none"});
  }
  if (InsideAnother(outline.statements, k, StatementKind::kIf)) {
    out.push_back({s.extent.begin,
                   u"`if` inside another `if` block: blocks do not nest, so the first `endif` "
                   u"ends both and what follows it runs whatever the outer condition was; end "
                   u"the first block before this one, or join the two conditions in a variable"});
  }
}

void CheckDoUntil(const TemplateOutline& outline, std::size_t k, Warnings& out) {
  const Statement& s = outline.statements[k];
  if (s.block_end == 0) {
    out.push_back(
        {s.extent.begin, u"`do until` without `loop` after it: the run stops here with an error"});
  } else if (s.block_end < outline.end && !ReachesLoopWord(outline, s.block_end)) {
    out.push_back({s.extent.begin,
                   u"the first `loop` after this `do until` stands inside a comment or another "
                   u"statement, where the run never meets it: the body runs once and does not "
                   u"repeat; keep the word `loop` out of the loop's comments and texts"});
  }
  if (InsideAnother(outline.statements, k, StatementKind::kDoUntil)) {
    out.push_back({s.extent.begin,
                   u"`do until` inside another loop: loops do not nest, so the first `loop` "
                   u"ends both, only this inner loop repeats and the outer body runs once; "
                   u"write the loops one after the other"});
  }
}

}  // namespace

void CheckBlocks(const TemplateOutline& outline, TextView, Warnings& out) {
  for (std::size_t k = 0; k < outline.statements.size(); ++k) {
    const Statement& s = outline.statements[k];
    if (s.kind == StatementKind::kComment && !s.complete) {
      out.push_back(
          {s.extent.begin, u"comment without its closing `-/`: the run stops here with an error"});
    } else if (IsA(s, StatementKind::kIf)) {
      CheckIf(outline, k, out);
    } else if (IsA(s, StatementKind::kDoUntil)) {
      CheckDoUntil(outline, k, out);
    }
  }
}

}  // namespace wendro::lint

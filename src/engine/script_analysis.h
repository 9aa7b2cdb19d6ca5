// ScriptAnalysis: what a script's text alone decides about its run, read
// once and shared by every run of the same text.
//
// The interpreter's loop visits the script position by position, and each
// statement searches the text for its terminators and block words and
// takes its expression out of it. None of that depends on the run: the
// analysis finds, for the whole text at once, the sites (the positions
// where a statement keyword or a block word stands), and for each
// statement what its reads of the text give: the terminators' positions,
// the trimmed names, the prepared expressions and conditions, the targets
// of a false `if` and the `loop` of a `do until`. A statement whose reads
// would fail (a terminator missing) is not planned: the run reads it the
// plain way and reports what the plain way reports.
//
// It holds nothing of a run's values: variables and presets are still read
// at every use. The run uses it only while its script is the text it was
// made from (see CurrentAnalysis in interpreter.cpp). One pass over the
// text finds the sites and every keyword the statements search for, and
// each search is answered from those positions, so building it stays
// linear however the text is made.
#pragma once

#include <memory>
#include <vector>

#include "engine/statements.h"
#include "expr/condition.h"
#include "expr/expression.h"
#include "wendro/locale.h"

namespace wendro {

// The block word that stands at a site without a statement.
enum class BlockWord : uint8_t { kNone, kElse, kEndif };

// The fields a run reads at every step come first, so that a step touches
// as few of the site's cache lines as it can.
struct ScriptSite {
  int32_t position = 0;
  // The first position after the statement's keyword.
  int32_t after = 0;
  const StatementKeyword* statement = nullptr;  // the statement at the position, if any
  StatementKind kind = {};                      // the statement's, when there is one
  uint8_t routine = 0;                          // what runs the statement (see PlannedRoutine)
  BlockWord block_word = BlockWord::kNone;

  // The statement's reads, when all of them find their terminators.
  bool planned = false;
  // set: the expression joins onto the variable it sets ("s = s & ..."),
  // which it may then take instead of copying.
  bool appends = false;
  // set: the name is refused only when it is not declared (see
  // AssignsByNameAlone).
  bool assigns_by_name = false;
  // set: the expression steps the variable it sets ("i = i + 1", see
  // OperatorChain::StepsOnto).
  bool steps_itself = false;
  // The terminator of the first read (";", "=", "then"); for a comment, the
  // position right after its "-/".
  int32_t end = 0;
  int32_t expression_end = 0;          // set: the ";" after the expression
  Text name = {};                      // var, set
  PreparedExpression expression = {};  // write, set
  // if, do until: held apart, which keeps the sites of the other
  // statements small (a long script's sites are read at every run).
  std::unique_ptr<const PreparedCondition> condition = {};
  int32_t endif = 0, otherwise = 0;  // if: where a false condition goes
  int32_t loop = 0;                  // do until
  // For an "else" here: the "endif" after it, as the loop looks for it when
  // a then branch meets the "else" (0 for none).
  int32_t endif_after = 0;
};

class ScriptAnalysis {
 public:
  ScriptAnalysis(TextView script, const Locale& locale);
  // next_ points into sites_.
  ScriptAnalysis(const ScriptAnalysis&) = delete;
  ScriptAnalysis& operator=(const ScriptAnalysis&) = delete;

  // The site at the 1-based position, or nullptr. (The lookups run at
  // every step, hence inline.)
  const ScriptSite* At(int32_t position) const {
    if (position < 1 || position > length_) return nullptr;
    const ScriptSite* site = next_[static_cast<std::size_t>(position)];
    return site->position == position ? site : nullptr;
  }
  // The block word at the position, if any.
  BlockWord BlockWordAt(int32_t position) const {
    const ScriptSite* site = At(position);
    return site ? site->block_word : BlockWord::kNone;
  }
  // The first site at or after `position` (1 to the length); when none
  // follows, a site past the end (at the length + 1) with neither a
  // statement nor a block word.
  const ScriptSite* SiteFrom(int32_t position) const {
    return next_[static_cast<std::size_t>(position)];
  }
  // How many "var" statements the text holds.
  std::size_t Declarations() const { return declarations_; }

 private:
  // The sites in the order of their positions, and the one past the end.
  std::vector<ScriptSite> sites_;
  // For each position 1 to length + 1 (index 0 unused): the first site at
  // or after it. (The sites stay where they are once built.)
  std::vector<const ScriptSite*> next_;
  int32_t length_ = 0;
  std::size_t declarations_ = 0;
};

}  // namespace wendro

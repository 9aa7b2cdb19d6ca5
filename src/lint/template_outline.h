// TemplateOutline: what the run will read in a template, found without
// running it.
//
// The interpreter walks a template one position at a time and reads a
// statement wherever its keyword stands; everything else it steps over.
// The outline walks the same way and records what each step meets: the
// statements with the texts they read (an expression, a condition, a name)
// and where the scan goes on after them, the block words, and the stretches
// the run steps over without reading. It follows both sides of every
// block, since it cannot know the conditions; so it tells what the run
// *may* read, which is what the checks need to warn about traps.
#pragma once

#include <cstdint>
#include <vector>

#include "wendro/text.h"

namespace wendro::lint {

// A stretch of the template: 1-based positions, `end` one past the last.
struct Span {
  int32_t begin = 0;
  int32_t end = 0;
  bool Contains(int32_t pos) const { return pos >= begin && pos < end; }
};

enum class StatementKind { kComment, kFieldMove, kWrite, kVar, kSet, kIf, kDoUntil };

struct Statement {
  StatementKind kind;
  TextView keyword;      // as the language spells it, such as "db.fld.next;"
  Span extent;           // from the keyword to the last character read
  Span text;             // the expression, condition or name read; empty for others
  bool complete = true;  // false: its terminator (";", "=", "then", "-/") is missing
  // The character that the run never tests, right after the statement
  // (field moves, var, do until, comments); 0 when none is skipped.
  int32_t skipped = 0;
  // if: the first "endif" after the condition; do until: the first "loop"
  // after it. 0 when there is none.
  int32_t block_end = 0;
};

enum class BlockWordKind { kElse, kEndif, kLoop };

struct BlockWord {
  BlockWordKind kind;
  int32_t position;
};

struct TemplateOutline {
  std::vector<Statement> statements;   // in template order
  std::vector<BlockWord> block_words;  // in template order; kLoop only where a loop ends
  std::vector<Span> stepped_over;      // text the run steps over without reading
  // Where the outline stopped reading: past the end, or at a statement whose
  // terminator is missing (the run stops there too).
  int32_t end = 0;
};

TemplateOutline OutlineTemplate(TextView script);

// The statement keyword ("write ", "db.fld.next;", "/-"...) that stands at
// the 1-based position, as the run would read it there; empty when none.
TextView StatementKeywordAt(TextView script, int32_t pos);

}  // namespace wendro::lint

// The walk mirrors the interpreter's loop step for step: at each position
// the block words first ("endif", "else", the "loop" of an open loop), then
// the statement keywords, each statement read with the same searches the
// run uses (FindKeyword skips quoted text, the comment's close is an exact
// search) and the scan resumed where the run resumes it. A statement whose
// terminator is missing ends the walk, as it ends the run.
#include "lint/template_outline.h"

#include <algorithm>
#include <array>

#include "expr/keyword_scan.h"
#include "expr/keyword_table.h"

namespace wendro::lint {
namespace {

int32_t Length(TextView text) {
  return static_cast<int32_t>(text.size());
}

struct Walk {
  TextView script;
  TemplateOutline outline;
  std::vector<int32_t> open_loop_ends;  // "loop" positions of the loops seen so far
  int32_t pos = 1;
  bool stopped = false;

  void StepOver() {
    auto& spans = outline.stepped_over;
    if (!spans.empty() && spans.back().end == pos) {
      ++spans.back().end;
    } else {
      spans.push_back({pos, pos + 1});
    }
    ++pos;
  }

  Statement& Add(StatementKind kind, TextView keyword) {
    Statement s{kind, keyword, {pos, pos + Length(keyword)}, {}};
    outline.statements.push_back(s);
    return outline.statements.back();
  }

  // A statement whose terminator is missing: the run stops on it.
  void Incomplete(Statement& s) {
    s.complete = false;
    s.extent.end = Length(script) + 1;
    stopped = true;
  }

  // The text from `from` up to the terminator; false when there is none.
  bool ReadUpTo(Statement& s, int32_t from, TextView terminator, int32_t* found) {
    *found = FindKeyword(from, script, terminator);
    if (*found == 0) {
      s.text = {from, Length(script) + 1};
      Incomplete(s);
      return false;
    }
    s.text = {from, *found};
    s.extent.end = *found + Length(terminator);
    return true;
  }
};

using Reader = void (*)(Walk& walk, Statement& s);

void ReadComment(Walk& w, Statement& s) {
  std::size_t close = w.script.find(u"-/", static_cast<std::size_t>(w.pos + 1));
  if (close == TextView::npos) {
    w.Incomplete(s);
    return;
  }
  const int32_t close_pos = static_cast<int32_t>(close) + 1;
  s.text = {w.pos + 2, close_pos};
  s.extent.end = close_pos + 2;
  s.skipped = close_pos + 2;
  w.pos = close_pos + 3;
}

void ReadFieldMove(Walk& w, Statement& s) {
  s.skipped = s.extent.end;
  w.pos = s.extent.end + 1;
}

void ReadWrite(Walk& w, Statement& s) {
  int32_t semicolon;
  if (w.ReadUpTo(s, s.extent.end, u";", &semicolon)) w.pos = semicolon + 1;
}

void ReadVar(Walk& w, Statement& s) {
  int32_t semicolon;
  if (!w.ReadUpTo(s, s.extent.end, u";", &semicolon)) return;
  s.skipped = semicolon + 1;
  w.pos = semicolon + 2;
}

// The text of a set statement is its value; the name before "=" is read
// but holds nothing the checks look at.
void ReadSet(Walk& w, Statement& s) {
  int32_t equals, semicolon;
  if (!w.ReadUpTo(s, s.extent.end, u"=", &equals)) return;
  if (w.ReadUpTo(s, equals + 1, u";", &semicolon)) w.pos = semicolon + 1;
}

void ReadIf(Walk& w, Statement& s) {
  int32_t then;
  if (!w.ReadUpTo(s, s.extent.end, u"then", &then)) return;
  s.block_end = FindKeyword(then + 4, w.script, u"endif");
  w.pos = then + 4;
}

void ReadDoUntil(Walk& w, Statement& s) {
  int32_t semicolon;
  if (!w.ReadUpTo(s, s.extent.end, u";", &semicolon)) return;
  s.skipped = semicolon + 1;
  s.block_end = FindKeyword(semicolon + 1, w.script, u"loop");
  if (s.block_end != 0) w.open_loop_ends.push_back(s.block_end);
  w.pos = semicolon + 2;
}

struct StatementRow {
  TextView keyword;
  StatementKind kind;
  Reader read;
};

constexpr auto kStatements = std::to_array<StatementRow>({
    {u"/-", StatementKind::kComment, ReadComment},
    {u"db.fld.first;", StatementKind::kFieldMove, ReadFieldMove},
    {u"db.fld.next;", StatementKind::kFieldMove, ReadFieldMove},
    {u"db.fld.previous;", StatementKind::kFieldMove, ReadFieldMove},
    {u"db.fld.last;", StatementKind::kFieldMove, ReadFieldMove},
    {u"do until ", StatementKind::kDoUntil, ReadDoUntil},
    {u"write ", StatementKind::kWrite, ReadWrite},
    {u"var ", StatementKind::kVar, ReadVar},
    {u"set ", StatementKind::kSet, ReadSet},
    {u"if ", StatementKind::kIf, ReadIf},
});
constexpr KeywordTable kLookup(kStatements);
static_assert(kLookup.Unambiguous());

// A block word at the position: consumed, as the run consumes it.
bool TakeBlockWord(Walk& w) {
  auto take = [&](BlockWordKind kind, int32_t length) {
    w.outline.block_words.push_back({kind, w.pos});
    w.pos += length;
    return true;
  };
  if (KeywordAt(w.script, w.pos, u"endif")) return take(BlockWordKind::kEndif, 5);
  if (KeywordAt(w.script, w.pos, u"else")) return take(BlockWordKind::kElse, 4);
  auto& ends = w.open_loop_ends;
  if (auto at = std::find(ends.begin(), ends.end(), w.pos); at != ends.end()) {
    ends.erase(at);
    // Leaving the loop, the run steps over the character after "loop".
    return take(BlockWordKind::kLoop, 5);
  }
  return false;
}

}  // namespace

TextView StatementKeywordAt(TextView script, int32_t pos) {
  if (pos < 1 || pos > Length(script)) return {};
  const StatementRow* row = kLookup.At(script, pos);
  return row ? row->keyword : TextView();
}

TemplateOutline OutlineTemplate(TextView script) {
  Walk w{script, {}, {}};
  const int32_t n = Length(script);
  while (w.pos <= n && !w.stopped) {
    if (TakeBlockWord(w)) continue;
    const StatementRow* row = kLookup.At(script, w.pos);
    if (!row) {
      w.StepOver();
      continue;
    }
    Statement& s = w.Add(row->kind, row->keyword);
    row->read(w, s);
  }
  w.outline.end = w.stopped ? w.outline.statements.back().extent.begin : n + 1;
  return w.outline;
}

}  // namespace wendro::lint

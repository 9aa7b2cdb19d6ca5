// The statement keywords: what stands at a position of the script for the
// interpreter to run.
//
// Each keyword is written as the script writes it, with the blank or ";"
// that belongs to it, and names its kind; the interpreter runs a kind by its
// routine, the script analysis reads ahead what a kind's statement reads
// of the text. The lookup by first letter is built from the rows when
// compiling, and a keyword that begins another one does not compile.
#pragma once

#include <array>
#include <cstdint>

#include "expr/keyword_table.h"
#include "wendro/text.h"

namespace wendro {

enum class StatementKind : uint8_t {
  kComment,
  kFirstField,
  kNextField,
  kPreviousField,
  kLastField,
  kDoUntil,
  kWrite,
  kVar,
  kSet,
  kIf,
};
inline constexpr std::size_t kStatementKinds = 10;

// The routines a statement is run by: the plain routine of each kind,
// which reads the statement from the text (numbered as the kinds); the
// routine of each kind for a statement whose reads the analysis planned
// (numbered as the kinds, from kStatementKinds on); and one for a planned
// set that steps its own variable in place ("set i = i + 1").
inline constexpr uint8_t PlannedRoutine(StatementKind kind) {
  return static_cast<uint8_t>(kStatementKinds + static_cast<std::size_t>(kind));
}
inline constexpr uint8_t kSteppingSetRoutine = 2 * kStatementKinds;
inline constexpr std::size_t kRoutineCount = 2 * kStatementKinds + 1;

struct StatementKeyword {
  TextView keyword;
  StatementKind kind;
};

inline constexpr auto kStatements = std::to_array<StatementKeyword>({
    {u"/-", StatementKind::kComment},
    {u"db.fld.first;", StatementKind::kFirstField},
    {u"db.fld.next;", StatementKind::kNextField},
    {u"db.fld.previous;", StatementKind::kPreviousField},
    {u"db.fld.last;", StatementKind::kLastField},
    {u"do until ", StatementKind::kDoUntil},
    {u"write ", StatementKind::kWrite},
    {u"var ", StatementKind::kVar},
    {u"set ", StatementKind::kSet},
    {u"if ", StatementKind::kIf},
});
inline constexpr bool StatementsInKindOrder() {
  for (std::size_t i = 0; i < kStatements.size(); ++i) {
    if (static_cast<std::size_t>(kStatements[i].kind) != i) return false;
  }
  return kStatements.size() == kStatementKinds;
}
static_assert(StatementsInKindOrder(),
              "one keyword per kind of statement, in the order of the kinds");

inline constexpr KeywordTable kStatementLookup(kStatements);
static_assert(kStatementLookup.Unambiguous(),
              "statement keywords are lower case and none begins another");

// The statement whose keyword stands at the 1-based position, or nullptr.
// Inline: the analysis asks it at every position of the script.
inline const StatementKeyword* StatementAt(TextView script, int32_t pos) {
  if (pos < 1 || pos > static_cast<int32_t>(script.size())) return nullptr;
  return kStatementLookup.At(script, pos);
}

}  // namespace wendro

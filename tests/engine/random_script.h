// RandomScript: scripts made from a seed, for the tests that run one script
// both ways of reading and compare what each gives.
//
// A script is a mix of statements (write, var, set, if with and without
// else, do until, the field moves, comments), expressions of numbers,
// literals with quotes and terminators inside, variables declared or not,
// presets in any letter case, operators, built-in calls and groups, and
// malformed text: terminators and block words missing or out of place,
// literals, comments and runs of calls left open, operators that are
// none. Half the scripts are clean, so that they run to their end and
// write the values of their variables last; the others put a fault at one
// of every few places where one can stand. The same seed gives the same
// script on every machine (the generator draws from
// std::mt19937, whose sequence the standard fixes, and uses no
// distribution of the library).
#pragma once

#include <cstdint>
#include <random>

#include "wendro/text.h"

namespace wendro::testing {

class RandomScript {
 public:
  explicit RandomScript(uint32_t seed) : random_(seed) {}

  // A script of a few statements.
  Text Script();

  // A number below `bound`, for the test's own choices from the same seed.
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(random_() % bound); }

 private:
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  // True where a faulty script puts a fault; never in a clean one.
  bool Fault() { return fault_rate_ != 0 && OneIn(fault_rate_); }
  template <std::size_t N>
  TextView Pick(const TextView (&choices)[N]) {
    return choices[Below(N)];
  }

  void Statements(Text& out, int count, int depth);
  void Statement(Text& out, int depth);
  void Expression(Text& out, int depth);
  void Term(Text& out, int depth);
  void Call(Text& out, int depth);
  // Calls left open one after another, each with one argument and no ")":
  // an argument reader meets "(" after "(" with no ")" behind them, unless
  // a literal or the rest of the expression holds one.
  void OpenCalls(Text& out);
  void Condition(Text& out, int depth);
  void Blank(Text& out);
  // A blank inside a name, condition or expression: one space, or in a
  // faulty script now and then a line break or tab, which is not trimmed.
  void InlineBlank(Text& out);
  // A terminator, now and then left out or doubled.
  void Terminator(Text& out, TextView terminator);
  // A keyword as written, or now and then in capitals.
  void Keyword(Text& out, TextView keyword);

  std::mt19937 random_;
  uint32_t fault_rate_ = 0;  // one fault point in this many, or none
  int fresh_names_ = 0;
};

}  // namespace wendro::testing

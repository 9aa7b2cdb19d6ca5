// The process-wide cache of script analyses.
//
// A batch runs one template over many tables, each with a generator of its
// own, maybe on several threads: they share one analysis of the text. The
// cache keeps the few texts used last, keyed by the whole text and the
// locale's decimal and group separators (which decide what is numeric
// text); an analysis is immutable, so a run holds its own reference and
// an entry pushed out meanwhile stays alive for it.
//
// Making an analysis costs about as much as a run that reads the text
// plainly, and it pays off only when the text is read again. So a run
// takes one at its start only when the text was run before: the cache
// also remembers the last texts it was asked about, by length and hash
// (a text that only collides with one of them is analysed a run early,
// which changes nothing but the time). A first run that goes over its
// text more than once (a loop) takes the analysis midway (see
// LateAnalysis in interpreter.cpp).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/script_analysis.h"

namespace wendro {

// When a run takes the analysis of its text.
enum class AnalysisStart {
  // At its start when the text was run before in the process; otherwise
  // once the run has made as many steps as the text has characters.
  kOnReuse,
  // For tests: at every start, so that every run reads the fast way.
  kAlways,
  // For tests: never at the start, and midway after a few steps (2 to 17,
  // by the text's length), so that most runs change from the plain reads
  // to the analysis in their middle, at varied places.
  kMidway,
};

// The rule for runs starting from now on. Tests set it; a program has no
// reason to.
void SetAnalysisStart(AnalysisStart start);
AnalysisStart CurrentAnalysisStart();

// How many steps a run that began without the analysis makes before it
// takes it, for a text of the given length.
int32_t StepsBeforeAnalysis(int32_t length);

// At a run's start: the analysis of the script under the locale's
// separators when the cache holds it or the rule above asks for it (made
// now, outside the cache's lock); nullptr for a text seen for the first
// time, which the cache then remembers.
std::shared_ptr<const ScriptAnalysis> AnalysisAtStart(TextView script, const Locale& locale);

// The analysis, made now when the cache does not hold it.
std::shared_ptr<const ScriptAnalysis> SharedAnalysis(TextView script, const Locale& locale);

}  // namespace wendro

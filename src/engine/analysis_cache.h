// The process-wide cache of script analyses.
//
// A batch runs one template over many tables, each with a generator of its
// own, maybe on several threads: they share one analysis of the text. The
// cache keeps the few texts used last, keyed by the whole text and the
// locale's decimal and group separators (which decide what is numeric
// text); an analysis is immutable, so a run holds its own reference and
// an entry pushed out meanwhile stays alive for it.
#pragma once

#include <memory>

#include "engine/script_analysis.h"

namespace wendro {

// The analysis of the script under the locale's separators; made on first
// use, outside the cache's lock.
std::shared_ptr<const ScriptAnalysis> SharedAnalysis(TextView script, const Locale& locale);

}  // namespace wendro

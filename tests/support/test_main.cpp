// Entry point of every test program.
//
// WENDRO_SCRIPT_READING=plain makes every generator the program creates read
// its script the plain way, so the same tests hold both ways of reading to
// their expected results (CTest runs the engine's tests once each way).
// Read the fast way, every run takes its text's analysis from the start,
// also a text's first run (which a program reads plainly), so that the
// tests' scripts, mostly run once, go through the analysis.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/analysis_cache.h"
#include "vars/interpreter_state.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wendro::SetAnalysisStart(wendro::AnalysisStart::kAlways);
  if (const char* reading = std::getenv("WENDRO_SCRIPT_READING")) {
    if (std::string_view(reading) == "plain") {
      wendro::SetDefaultScriptReading(wendro::ScriptReading::kPlain);
    } else if (std::string_view(reading) != "fast") {
      std::fprintf(stderr, "WENDRO_SCRIPT_READING is \"plain\" or \"fast\", not \"%s\"\n", reading);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}

#include "support/text_printing.h"
#include "wendro/locale.h"

namespace wendro {
void PrintTo(const Value& value, std::ostream* os) {
  *os << KindName(value.Kind());
  if (value.Kind() == ValueKind::Text || value.IsNumericKind()) {
    *os << " " << ToUtf8(GeneralText(value, *Locale::Default()));
  }
}
}  // namespace wendro

// One outline of the template, then every check over it.
#include "lint/lint.h"

#include <algorithm>

#include "lint/checks.h"

namespace wendro::lint {

// Outlines the script once, lets each check add to one shared list, then sorts that list by
// position.
std::vector<Warning> LintTemplate(TextView script) {
  const TemplateOutline outline = OutlineTemplate(script);
  Warnings warnings;
  for (auto check : {CheckBlocks, CheckSkippedCharacters, CheckKeywordLookalikes, CheckExpressions,
                     CheckDeclarations, CheckQuotes}) {
    check(outline, script, warnings);
  }
  // Stable, so warnings at the same position stay in the order of the checks above.
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const Warning& a, const Warning& b) { return a.position < b.position; });
  return warnings;
}

}  // namespace wendro::lint

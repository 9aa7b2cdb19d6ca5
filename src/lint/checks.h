// The linter's checks, one family of traps each. Every check reads the
// outline (and the template text it was made from) and adds its warnings.
#pragma once

#include <vector>

#include "lint/lint.h"
#include "lint/template_outline.h"

namespace wendro::lint {

using Warnings = std::vector<Warning>;

// Blocks inside blocks, blocks that never end, comments never closed.
void CheckBlocks(const TemplateOutline& outline, TextView script, Warnings& out);

// A character right after a statement that the run never tests.
void CheckSkippedCharacters(const TemplateOutline& outline, TextView script, Warnings& out);

// Words that the run steps over but that look like a keyword.
void CheckKeywordLookalikes(const TemplateOutline& outline, TextView script, Warnings& out);

// Function names in quoted text, calls nested too deep, operators with
// nothing after them, comparison characters quoted in a condition.
void CheckExpressions(const TemplateOutline& outline, TextView script, Warnings& out);

// A var statement written as if it gave a value.
void CheckDeclarations(const TemplateOutline& outline, TextView script, Warnings& out);

// A double quote without its partner.
void CheckQuotes(const TemplateOutline& outline, TextView script, Warnings& out);

}  // namespace wendro::lint

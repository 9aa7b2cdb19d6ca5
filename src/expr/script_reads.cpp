// The script's texts between a start and a terminator.
#include "expr/script_reads.h"

#include "expr/value_text.h"

namespace wendro {
namespace {

TextView Between(TextView script, int32_t start, int32_t end) {
  const int32_t from = start < 1 ? 1 : start;
  return script.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(end - from));
}

}  // namespace

Text StatementText(TextView script, int32_t start, int32_t end) {
  return ScriptExpressionText(TrimSpaces(Between(script, start, end)));
}

Text ExpressionText(TextView script, int32_t start, int32_t end) {
  return ScriptExpressionText(Between(script, start, end));
}

}  // namespace wendro

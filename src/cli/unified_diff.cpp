// The shortest edit script between two texts' lines, printed as hunks.
#include "cli/unified_diff.h"

#include <algorithm>
#include <vector>

#include "cli/edit_script.h"
#include "cli/text_lines.h"

namespace wendro::cli {
namespace {

constexpr std::size_t kContext = 3;

std::string Range(std::size_t start, std::size_t count) {
  // An empty range names the line before it; a range of one line gives no
  // count, as diff -u writes them.
  std::string text = std::to_string(count == 0 ? start : start + 1);
  if (count != 1) text += "," + std::to_string(count);
  return text;
}

void AppendLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

// patch reads a file name up to a tab, else up to a blank: a name with a
// blank ends with a tab so that it is read whole.
std::string Label(const std::string& name) {
  return name.find(' ') == std::string::npos ? name : name + "\t";
}

}  // namespace

std::string UnifiedDiff(std::string_view old_text, std::string_view new_text,
                        const std::string& old_label, const std::string& new_label) {
  if (old_text == new_text) return "";
  auto a = SplitLines(old_text);
  auto b = SplitLines(new_text);
  std::vector<Edit> edits = ShortestEditScript(a, b);

  std::string out = "--- " + Label(old_label) + "\n+++ " + Label(new_label) + "\n";
  std::size_t i = 0;
  while (i < edits.size()) {
    // Find the next change and extend the hunk while changes are close.
    while (i < edits.size() && edits[i].op == EditOp::kEqual) ++i;
    if (i == edits.size()) break;
    std::size_t first = i >= kContext ? i - kContext : 0;
    std::size_t last = i;  // one past the last change of the hunk
    for (std::size_t j = i; j < edits.size(); ++j) {
      if (edits[j].op != EditOp::kEqual) {
        last = j + 1;
      } else if (j - last >= 2 * kContext) {
        break;
      }
    }
    std::size_t end = std::min(edits.size(), last + kContext);
    std::size_t old_count = 0, new_count = 0;
    for (std::size_t j = first; j < end; ++j) {
      if (edits[j].op != EditOp::kInsert) ++old_count;
      if (edits[j].op != EditOp::kDelete) ++new_count;
    }
    out += "@@ -" + Range(edits[first].old_index, old_count) + " +" +
           Range(edits[first].new_index, new_count) + " @@\n";
    for (std::size_t j = first; j < end; ++j) {
      const Edit& e = edits[j];
      if (e.op == EditOp::kEqual) AppendLine(out, ' ', a[e.old_index]);
      if (e.op == EditOp::kDelete) AppendLine(out, '-', a[e.old_index]);
      if (e.op == EditOp::kInsert) AppendLine(out, '+', b[e.new_index]);
    }
    i = end;
  }
  return out;
}

}  // namespace wendro::cli

// The shortest edit script between two texts' lines, printed as hunks.
#include "cli/unified_diff.h"

#include <algorithm>
#include <vector>

#include "cli/text_lines.h"

namespace wendro::cli {
namespace {

constexpr std::size_t kContext = 3;

enum class Op { kEqual, kDelete, kInsert };
struct Edit {
  Op op;
  std::size_t old_index, new_index;  // position in each text before the edit
};

// Myers' forward search, keeping each round's furthest points to walk back
// (memory grows with the square of the number of edits, not of the lines).
std::vector<Edit> ShortestEdit(const std::vector<std::string_view>& a,
                               const std::vector<std::string_view>& b) {
  const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size());
  const long offset = n + m + 1;
  std::vector<long> v(static_cast<std::size_t>(2 * offset + 1), 0);
  std::vector<std::vector<long>> trace;
  auto at = [&](long k) -> long& { return v[static_cast<std::size_t>(k + offset)]; };
  long found_d = 0;
  for (long d = 0; d <= n + m; ++d) {
    // Only diagonals -d..d can be read when walking back from round d.
    trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    bool done = false;
    for (long k = -d; k <= d; k += 2) {
      long x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
      long y = x - k;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) {
        ++x;
        ++y;
      }
      at(k) = x;
      if (x >= n && y >= m) {
        done = true;
        break;
      }
    }
    if (done) {
      found_d = d;
      break;
    }
  }
  std::vector<Edit> edits;
  long x = n, y = m;
  for (long d = found_d; d >= 0; --d) {
    const std::vector<long>& round = trace[static_cast<std::size_t>(d)];
    auto before = [&](long k) { return round[static_cast<std::size_t>(k + d)]; };
    long k = x - y;
    long prev_k = (k == -d || (k != d && before(k - 1) < before(k + 1))) ? k + 1 : k - 1;
    long prev_x = d == 0 ? 0 : before(prev_k);
    long prev_y = d == 0 ? 0 : prev_x - prev_k;
    while (x > prev_x && y > prev_y) {
      --x;
      --y;
      edits.push_back({Op::kEqual, static_cast<std::size_t>(x), static_cast<std::size_t>(y)});
    }
    if (d > 0) {
      if (x == prev_x) {
        edits.push_back(
            {Op::kInsert, static_cast<std::size_t>(prev_x), static_cast<std::size_t>(prev_y)});
      } else {
        edits.push_back(
            {Op::kDelete, static_cast<std::size_t>(prev_x), static_cast<std::size_t>(prev_y)});
      }
    }
    x = prev_x;
    y = prev_y;
  }
  std::reverse(edits.begin(), edits.end());
  return edits;
}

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
  std::vector<Edit> edits = ShortestEdit(a, b);

  std::string out = "--- " + Label(old_label) + "\n+++ " + Label(new_label) + "\n";
  std::size_t i = 0;
  while (i < edits.size()) {
    // Find the next change and extend the hunk while changes are close.
    while (i < edits.size() && edits[i].op == Op::kEqual) ++i;
    if (i == edits.size()) break;
    std::size_t first = i >= kContext ? i - kContext : 0;
    std::size_t last = i;  // one past the last change of the hunk
    for (std::size_t j = i; j < edits.size(); ++j) {
      if (edits[j].op != Op::kEqual) {
        last = j + 1;
      } else if (j - last >= 2 * kContext) {
        break;
      }
    }
    std::size_t end = std::min(edits.size(), last + kContext);
    std::size_t old_count = 0, new_count = 0;
    for (std::size_t j = first; j < end; ++j) {
      if (edits[j].op != Op::kInsert) ++old_count;
      if (edits[j].op != Op::kDelete) ++new_count;
    }
    out += "@@ -" + Range(edits[first].old_index, old_count) + " +" +
           Range(edits[first].new_index, new_count) + " @@\n";
    for (std::size_t j = first; j < end; ++j) {
      const Edit& e = edits[j];
      if (e.op == Op::kEqual) AppendLine(out, ' ', a[e.old_index]);
      if (e.op == Op::kDelete) AppendLine(out, '-', a[e.old_index]);
      if (e.op == Op::kInsert) AppendLine(out, '+', b[e.new_index]);
    }
    i = end;
  }
  return out;
}

}  // namespace wendro::cli

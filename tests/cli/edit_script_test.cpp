// The edit script: it must turn the old lines into the new ones, and be
// the shortest one wherever the search is not cut short by its cost bound.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cli/edit_script.h"

namespace wendro::cli {
namespace {

using Lines = std::vector<std::string_view>;

// Applies the script to the old lines, checking that each kept line is
// equal in both texts and that positions advance as the edits say.
std::vector<std::string> Apply(const Lines& a, const Lines& b, const std::vector<Edit>& edits) {
  std::vector<std::string> result;
  std::size_t i = 0, j = 0;
  for (const Edit& e : edits) {
    EXPECT_EQ(e.old_index, i);
    EXPECT_EQ(e.new_index, j);
    if (e.op == EditOp::kEqual) {
      EXPECT_EQ(a[i], b[j]);
      result.emplace_back(a[i]);
      ++i;
      ++j;
    } else if (e.op == EditOp::kDelete) {
      ++i;
    } else {
      result.emplace_back(b[j++]);
    }
  }
  EXPECT_EQ(i, a.size());
  EXPECT_EQ(j, b.size());
  return result;
}

// The fewest deletions and insertions, by the textbook quadratic table.
std::size_t FewestEdits(const Lines& a, const Lines& b) {
  std::vector<std::vector<std::size_t>> common(a.size() + 1,
                                               std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  return a.size() + b.size() - 2 * common[0][0];
}

std::size_t EditCount(const std::vector<Edit>& edits) {
  std::size_t count = 0;
  for (const Edit& e : edits) count += e.op != EditOp::kEqual;
  return count;
}

// Random texts over a few distinct lines, so that lines repeat and many
// paths of equal cost compete.
std::vector<std::string> RandomLines(std::mt19937& random, std::size_t count, int alphabet) {
  std::vector<std::string> lines;
  std::uniform_int_distribution<int> pick(0, alphabet - 1);
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back(std::string(1, char('a' + pick(random))) + "\n");
  return lines;
}

Lines View(const std::vector<std::string>& lines) {
  return Lines(lines.begin(), lines.end());
}

TEST(EditScript, ShortestOnRandomTexts) {
  std::mt19937 random(7);
  const struct {
    std::size_t old_size, new_size;
    int alphabet;
  } shapes[] = {{0, 0, 2},   {0, 5, 2},    {5, 0, 2},      {1, 1, 2},     {30, 40, 2},
                {60, 60, 3}, {120, 90, 5}, {200, 200, 26}, {150, 160, 60}};
  for (const auto& shape : shapes) {
    for (int round = 0; round < 20; ++round) {
      auto old_lines = RandomLines(random, shape.old_size, shape.alphabet);
      auto new_lines = RandomLines(random, shape.new_size, shape.alphabet);
      Lines a = View(old_lines), b = View(new_lines);
      std::vector<Edit> edits = ShortestEditScript(a, b);
      EXPECT_EQ(Apply(a, b, edits), new_lines);
      EXPECT_EQ(EditCount(edits), FewestEdits(a, b))
          << shape.old_size << "x" << shape.new_size << " over " << shape.alphabet;
    }
  }
}

// Lines of one text only are set aside before the search; the lines
// around them still pair up as the shortest script has them.
TEST(EditScript, LinesOfOneTextOnlyAndDeletionsFirst) {
  std::vector<std::string> a = {"k1\n", "old1\n", "k2\n", "old2\n", "old3\n", "k3\n"};
  std::vector<std::string> b = {"new1\n", "k1\n", "k2\n", "new2\n", "k3\n", "new3\n"};
  std::vector<Edit> edits = ShortestEditScript(View(a), View(b));
  std::string ops;
  for (const Edit& e : edits)
    ops += e.op == EditOp::kEqual ? '=' : e.op == EditOp::kDelete ? '-' : '+';
  EXPECT_EQ(ops, "+=-=--+=+");
}

// Far past the cost bound the script stays correct, if longer.
TEST(EditScript, CorrectPastTheCostBound) {
  std::mt19937 random(11);
  auto old_lines = RandomLines(random, 6000, 2);
  auto new_lines = RandomLines(random, 6000, 2);
  Lines a = View(old_lines), b = View(new_lines);
  std::vector<Edit> edits = ShortestEditScript(a, b);
  EXPECT_EQ(Apply(a, b, edits), new_lines);
}

}  // namespace
}  // namespace wendro::cli

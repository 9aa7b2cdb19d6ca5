// Linear-space Myers over line numbers, after the lines that cannot be kept
// are set aside.
#include "cli/edit_script.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace wendro::cli {
namespace {

// Lines as numbers, equal lines getting equal numbers, so that the search
// compares integers.
struct NumberedLines {
  std::vector<long> old_ids, new_ids;
  std::size_t distinct = 0;
};

NumberedLines Number(const std::vector<std::string_view>& a,
                     const std::vector<std::string_view>& b) {
  std::unordered_map<std::string_view, long> ids;
  ids.reserve(a.size() + b.size());
  auto id_of = [&ids](std::string_view line) {
    return ids.emplace(line, static_cast<long>(ids.size())).first->second;
  };
  NumberedLines numbered;
  for (std::string_view line : a) numbered.old_ids.push_back(id_of(line));
  for (std::string_view line : b) numbered.new_ids.push_back(id_of(line));
  numbered.distinct = ids.size();
  return numbered;
}

// The lines of one text that also occur in the other, and where each was.
struct Kept {
  std::vector<long> ids;
  std::vector<std::size_t> at;
};

Kept KeepShared(const std::vector<long>& ids, const std::vector<bool>& in_other,
                std::vector<bool>& changed) {
  Kept kept;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (in_other[static_cast<std::size_t>(ids[i])]) {
      kept.ids.push_back(ids[i]);
      kept.at.push_back(i);
    } else {
      changed[i] = true;
    }
  }
  return kept;
}

struct Point {
  long x, y;
};

// Marks the lines of a and b that the shortest path (or, past the cost
// bound, a short one) does not keep.
class Search {
 public:
  Search(const std::vector<long>& a, const std::vector<long>& b, std::vector<bool>& a_changed,
         std::vector<bool>& b_changed)
      : a_(a),
        b_(b),
        a_changed_(a_changed),
        b_changed_(b_changed),
        offset_(static_cast<long>(b.size()) + 1),
        forward_(a.size() + b.size() + 3),
        backward_(a.size() + b.size() + 3),
        cost_bound_(CostBound(a.size() + b.size())) {}

  void Run() {
    struct Range {
      long a_lo, a_hi, b_lo, b_hi;
    };
    std::vector<Range> todo = {{0, static_cast<long>(a_.size()), 0, static_cast<long>(b_.size())}};
    while (!todo.empty()) {
      Range r = todo.back();
      todo.pop_back();
      while (r.a_lo < r.a_hi && r.b_lo < r.b_hi && a_[Index(r.a_lo)] == b_[Index(r.b_lo)]) {
        ++r.a_lo;
        ++r.b_lo;
      }
      while (r.a_lo < r.a_hi && r.b_lo < r.b_hi && a_[Index(r.a_hi - 1)] == b_[Index(r.b_hi - 1)]) {
        --r.a_hi;
        --r.b_hi;
      }
      if (r.a_lo == r.a_hi || r.b_lo == r.b_hi) {
        for (long x = r.a_lo; x < r.a_hi; ++x) a_changed_[Index(x)] = true;
        for (long y = r.b_lo; y < r.b_hi; ++y) b_changed_[Index(y)] = true;
        continue;
      }
      Point split = MiddleSnake(r.a_lo, r.a_hi, r.b_lo, r.b_hi);
      todo.push_back({split.x, r.a_hi, split.y, r.b_hi});
      todo.push_back({r.a_lo, split.x, r.b_lo, split.y});
    }
  }

 private:
  static std::size_t Index(long i) { return static_cast<std::size_t>(i); }

  // About the square root of the lines, and never so low that ordinary
  // edits of a file hit it.
  static long CostBound(std::size_t lines) {
    long bound = 1;
    for (std::size_t n = lines + 3; n != 0; n >>= 2) bound <<= 1;
    return std::max(bound, 256L);
  }

  long& Forward(long diagonal) { return forward_[Index(diagonal + offset_)]; }
  long& Backward(long diagonal) { return backward_[Index(diagonal + offset_)]; }

  // The furthest-reaching paths from both corners, by diagonal
  // (x - y), each one step of cost further per round, until they overlap:
  // a point of the overlap splits the range into two with half the cost
  // each. Both ranges are non-empty and share no first or last line.
  Point MiddleSnake(long a_lo, long a_hi, long b_lo, long b_hi) {
    const long lowest = a_lo - b_hi, highest = a_hi - b_lo;
    const long forward_mid = a_lo - b_lo, backward_mid = a_hi - b_hi;
    const bool odd = ((forward_mid - backward_mid) & 1) != 0;
    long f_min = forward_mid, f_max = forward_mid, b_min = backward_mid, b_max = backward_mid;
    Forward(forward_mid) = a_lo;
    Backward(backward_mid) = a_hi;
    for (long cost = 1;; ++cost) {
      if (f_min > lowest) {
        Forward(--f_min - 1) = -1;
      } else {
        ++f_min;
      }
      if (f_max < highest) {
        Forward(++f_max + 1) = -1;
      } else {
        --f_max;
      }
      for (long d = f_max; d >= f_min; d -= 2) {
        long from_below = Forward(d - 1), from_above = Forward(d + 1);
        long x = from_below >= from_above ? from_below + 1 : from_above;
        long y = x - d;
        while (x < a_hi && y < b_hi && a_[Index(x)] == b_[Index(y)]) {
          ++x;
          ++y;
        }
        Forward(d) = x;
        if (odd && b_min <= d && d <= b_max && Backward(d) <= x) return {x, y};
      }
      if (b_min > lowest) {
        Backward(--b_min - 1) = LONG_MAX;
      } else {
        ++b_min;
      }
      if (b_max < highest) {
        Backward(++b_max + 1) = LONG_MAX;
      } else {
        --b_max;
      }
      for (long d = b_max; d >= b_min; d -= 2) {
        long from_below = Backward(d - 1), from_above = Backward(d + 1);
        long x = from_below < from_above ? from_below : from_above - 1;
        long y = x - d;
        while (x > a_lo && y > b_lo && a_[Index(x - 1)] == b_[Index(y - 1)]) {
          --x;
          --y;
        }
        Backward(d) = x;
        if (!odd && f_min <= d && d <= f_max && x <= Forward(d)) return {x, y};
      }
      if (cost >= cost_bound_)
        return FurthestReached(a_lo, a_hi, b_lo, b_hi, f_min, f_max, b_min, b_max);
    }
  }

  // Past the cost bound: the point that got furthest from its own corner,
  // forward or backward. Each round moved both searches at least one step,
  // so the point is inside the range and both parts shrink.
  Point FurthestReached(long a_lo, long a_hi, long b_lo, long b_hi, long f_min, long f_max,
                        long b_min, long b_max) {
    long f_best_sum = -1, f_best_x = 0;
    for (long d = f_max; d >= f_min; d -= 2) {
      long x = std::min(Forward(d), a_hi);
      long y = x - d;
      if (y > b_hi) {
        x = b_hi + d;
        y = b_hi;
      }
      if (x + y > f_best_sum) {
        f_best_sum = x + y;
        f_best_x = x;
      }
    }
    long b_best_sum = LONG_MAX, b_best_x = 0;
    for (long d = b_max; d >= b_min; d -= 2) {
      long x = std::max(a_lo, Backward(d));
      long y = x - d;
      if (y < b_lo) {
        x = b_lo + d;
        y = b_lo;
      }
      if (x + y < b_best_sum) {
        b_best_sum = x + y;
        b_best_x = x;
      }
    }
    if ((a_hi + b_hi) - b_best_sum < f_best_sum - (a_lo + b_lo)) {
      return {f_best_x, f_best_sum - f_best_x};
    }
    return {b_best_x, b_best_sum - b_best_x};
  }

  const std::vector<long>& a_;
  const std::vector<long>& b_;
  std::vector<bool>& a_changed_;
  std::vector<bool>& b_changed_;
  const long offset_;  // diagonals run from -(b size) - 1 to (a size) + 1
  std::vector<long> forward_, backward_;
  const long cost_bound_;
};

}  // namespace

std::vector<Edit> ShortestEditScript(const std::vector<std::string_view>& old_lines,
                                     const std::vector<std::string_view>& new_lines) {
  NumberedLines numbered = Number(old_lines, new_lines);
  std::vector<bool> in_old(numbered.distinct), in_new(numbered.distinct);
  for (long id : numbered.old_ids) in_old[static_cast<std::size_t>(id)] = true;
  for (long id : numbered.new_ids) in_new[static_cast<std::size_t>(id)] = true;

  std::vector<bool> deleted(old_lines.size()), inserted(new_lines.size());
  Kept old_kept = KeepShared(numbered.old_ids, in_new, deleted);
  Kept new_kept = KeepShared(numbered.new_ids, in_old, inserted);
  std::vector<bool> old_kept_changed(old_kept.ids.size()), new_kept_changed(new_kept.ids.size());
  Search(old_kept.ids, new_kept.ids, old_kept_changed, new_kept_changed).Run();
  for (std::size_t i = 0; i < old_kept.at.size(); ++i) {
    if (old_kept_changed[i]) deleted[old_kept.at[i]] = true;
  }
  for (std::size_t j = 0; j < new_kept.at.size(); ++j) {
    if (new_kept_changed[j]) inserted[new_kept.at[j]] = true;
  }

  std::vector<Edit> edits;
  edits.reserve(old_lines.size() + new_lines.size());
  std::size_t i = 0, j = 0;
  while (i < old_lines.size() || j < new_lines.size()) {
    if (i < old_lines.size() && deleted[i]) {
      edits.push_back({EditOp::kDelete, i++, j});
    } else if (j < new_lines.size() && inserted[j]) {
      edits.push_back({EditOp::kInsert, i, j++});
    } else {
      edits.push_back({EditOp::kEqual, i++, j++});
    }
  }
  return edits;
}

}  // namespace wendro::cli

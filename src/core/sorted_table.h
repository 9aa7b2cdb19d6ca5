// Tables of rows sorted by a name, checked when compiling, searched by
// halving.
//
// A lookup table that must be sorted is written sorted by hand, so a row
// out of place would make its neighbours unreachable without a word. Each
// such table states SortedByName(table, &Row::name) in a static_assert: the
// names must rise strictly, so a row out of order or a name written twice
// does not compile. FindByName is the matching binary search; the bounds of
// the names' lengths let a caller refuse a key before folding it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace wendro {

// True when the names rise strictly from row to row.
template <class Row, std::size_t N, class Name>
constexpr bool SortedByName(const std::array<Row, N>& rows, Name Row::*name) {
  return std::adjacent_find(rows.begin(), rows.end(), [name](const Row& a, const Row& b) {
           return !(a.*name < b.*name);
         }) == rows.end();
}

// The row whose name is `key`, or nullptr.
template <class Row, std::size_t N, class Name, class Key>
constexpr const Row* FindByName(const std::array<Row, N>& rows, Name Row::*name, const Key& key) {
  auto it = std::lower_bound(rows.begin(), rows.end(), key,
                             [name](const Row& row, const Key& k) { return row.*name < k; });
  return it != rows.end() && it->*name == key ? &*it : nullptr;
}

// True when no name holds an ASCII capital letter: the tables are searched
// with keys folded to lower case.
template <class Row, std::size_t N, class Name>
constexpr bool LowerCaseNames(const std::array<Row, N>& rows, Name Row::*name) {
  return std::none_of(rows.begin(), rows.end(), [name](const Row& row) {
    return std::any_of((row.*name).begin(), (row.*name).end(),
                       [](auto c) { return c >= 'A' && c <= 'Z'; });
  });
}

// The length of the longest and of the shortest name: a key outside them
// cannot be in the table.
template <class Row, std::size_t N, class Name>
constexpr std::size_t LongestName(const std::array<Row, N>& rows, Name Row::*name) {
  std::size_t longest = 0;
  for (const Row& row : rows) longest = std::max(longest, (row.*name).size());
  return longest;
}

template <class Row, std::size_t N, class Name>
constexpr std::size_t ShortestName(const std::array<Row, N>& rows, Name Row::*name) {
  std::size_t shortest = N == 0 ? 0 : (rows[0].*name).size();
  for (const Row& row : rows) shortest = std::min(shortest, (row.*name).size());
  return shortest;
}

}  // namespace wendro

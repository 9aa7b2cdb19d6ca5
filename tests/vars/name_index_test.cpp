#include "vars/name_index.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/number_text.h"

namespace wendro {
namespace {

// Through many growths of the table, or room made beforehand (ahead of
// every name, midway, or less than it holds, which changes nothing), every
// name is found at its slot and names it does not hold (one unit off,
// another case, a prefix, empty) are not.
TEST(NameIndex, FindsEveryNameAndNoOther) {
  struct Room {
    int after_names;  // names inserted before the room is made
    std::size_t names;
  };
  for (Room room : {Room{-1, 0}, Room{0, 5000}, Room{100, 3000}, Room{1000, 10}}) {
    std::deque<Text> names;
    NameIndex index;
    auto name_at = [&names](std::size_t slot) -> TextView { return names[slot]; };
    EXPECT_FALSE(index.Find(u"n0", name_at));
    for (int i = 0; i < 5000; ++i) {
      if (i == room.after_names) index.Reserve(room.names);
      names.push_back(u"n" + FormatInteger(i));
      index.Insert(names.back(), names.size() - 1);
    }
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
      ASSERT_EQ(index.Find(names[slot], name_at), slot)
          << ToUtf8(names[slot]) << ", room after " << room.after_names;
    }
    for (TextView missing : {u"n5000", u"N1", u"n01", u"n", u"", u"n1 ", u"m1"}) {
      EXPECT_FALSE(index.Find(missing, name_at)) << ToUtf8(Text(missing));
    }
  }
}

}  // namespace
}  // namespace wendro

// Adding to the lists that the schema model holds by value (a key's
// columns, a table's keys, indexes and checks): the readers build them one
// catalog row at a time.
#pragma once

#include <utility>
#include <vector>

namespace wendro::sources {

// Sets the owner's list to what it was with `item` at its end.
template <class Owner, class Item>
void Append(Owner& owner, const std::vector<Item>& (Owner::*get)() const,
            void (Owner::*set)(std::vector<Item>), Item item) {
  std::vector<Item> list = (owner.*get)();
  list.push_back(std::move(item));
  (owner.*set)(std::move(list));
}

}  // namespace wendro::sources

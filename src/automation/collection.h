// Collection: an ordered, 1-based list of Values, as the object model's
// collections are. Positions outside 1..Count fail with 9.
#pragma once

#include <vector>

#include "wendro/error.h"
#include "wendro/value.h"

namespace wendro {

class Collection {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  void Add(Value v) { items_.push_back(std::move(v)); }
  const Value& Item(int32_t position) const { return items_[Checked(position)]; }
  Value& Item(int32_t position) { return items_[Checked(position)]; }
  void Remove(int32_t position) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Checked(position)));
  }

 private:
  std::size_t Checked(int32_t position) const {
    if (position < 1 || position > Count()) throw AutomationError(ErrorNumber::SubscriptOutOfRange);
    return static_cast<std::size_t>(position - 1);
  }
  std::vector<Value> items_;
};

}  // namespace wendro

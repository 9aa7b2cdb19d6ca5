// NameIndex: the slots of many names, found by name, for the variable
// store once it holds more names than a linear search serves well.
//
// Open addressing with linear probing over a power-of-two table of
// (hash, slot) pairs, kept at most half full. A lookup reads one entry or
// a few side by side, and compares a name only where the hash matches:
// a store of tens of thousands of names costs about one cache miss per
// lookup, and nothing is allocated per name. The names stay where their
// owner keeps them; the index holds their slots and asks the owner for
// the name at a slot.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "wendro/text.h"

namespace wendro {

class NameIndex {
 public:
  bool Empty() const { return count_ == 0; }

  // The slot of `name`; `name_at(slot)` gives the name the owner keeps
  // at a slot.
  template <class NameAt>
  std::optional<std::size_t> Find(TextView name, NameAt name_at) const {
    if (entries_.empty()) return std::nullopt;
    const uint32_t hash = Hash(name);
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Entry& entry = entries_[i];
      if (entry.slot_after == 0) return std::nullopt;
      const std::size_t slot = entry.slot_after - 1;
      if (entry.hash == hash && name_at(slot) == name) return slot;
    }
  }

  // Adds a name that the index does not hold yet.
  void Insert(TextView name, std::size_t slot);
  // Room for `names` names in all, made now: the growth to it moves every
  // entry once instead of at each doubling.
  void Reserve(std::size_t names);

 private:
  struct Entry {
    uint32_t hash = 0;
    uint32_t slot_after = 0;  // the slot + 1; 0 for an empty entry
  };

  static uint32_t Hash(TextView name);
  void Place(Entry entry);
  void Rehash(std::size_t entries);

  std::vector<Entry> entries_;
  std::size_t count_ = 0;
};

}  // namespace wendro

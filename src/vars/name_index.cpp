// The name index's hash and growth.
#include "vars/name_index.h"

#include <limits>
#include <stdexcept>

namespace wendro {

// FNV-1a over the UTF-16 units, its bits then mixed: names that differ
// in their last digit still spread over the whole table.
uint32_t NameIndex::Hash(TextView name) {
  uint32_t h = 2166136261u;
  for (char16_t c : name) {
    h ^= c;
    h *= 16777619u;
  }
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  return h;
}

void NameIndex::Place(Entry entry) {
  const std::size_t mask = entries_.size() - 1;
  std::size_t i = entry.hash & mask;
  while (entries_[i].slot_after != 0) i = (i + 1) & mask;
  entries_[i] = entry;
}

void NameIndex::Insert(TextView name, std::size_t slot) {
  if (slot >= std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("more names than the variable index holds");
  }
  if (2 * (count_ + 1) > entries_.size()) Rehash(entries_.empty() ? 32 : 2 * entries_.size());
  Place({Hash(name), static_cast<uint32_t>(slot + 1)});
  ++count_;
}

void NameIndex::Reserve(std::size_t names) {
  std::size_t entries = entries_.empty() ? 32 : entries_.size();
  while (entries < 2 * names) entries *= 2;
  if (entries > entries_.size()) Rehash(entries);
}

void NameIndex::Rehash(std::size_t entries) {
  std::vector<Entry> old = std::move(entries_);
  entries_.assign(entries, Entry{});
  for (const Entry& entry : old) {
    if (entry.slot_after != 0) Place(entry);
  }
}

}  // namespace wendro

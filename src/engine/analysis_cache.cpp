// A short list of the analyses used last, the most recent first: a batch
// alternates between very few texts, so a search through a handful of
// entries, which compares lengths and separators before any text, beats
// hashing the whole text at every run.
#include "engine/analysis_cache.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace wendro {
namespace {

constexpr std::size_t kEntries = 8;

struct Entry {
  Text script;
  char16_t decimal;
  char16_t group;
  std::shared_ptr<const ScriptAnalysis> analysis;

  bool Matches(TextView text, char16_t d, char16_t g) const {
    return decimal == d && group == g && script.size() == text.size() && script == text;
  }
};

std::mutex cache_lock;
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The entry's analysis, moved to the front; nullptr when none matches.
std::shared_ptr<const ScriptAnalysis> Find(TextView script, char16_t decimal, char16_t group) {
  std::vector<Entry>& entries = Entries();
  auto found = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& e) { return e.Matches(script, decimal, group); });
  if (found == entries.end()) return nullptr;
  std::rotate(entries.begin(), found, found + 1);
  return entries.front().analysis;
}

}  // namespace

std::shared_ptr<const ScriptAnalysis> SharedAnalysis(TextView script, const Locale& locale) {
  const char16_t decimal = locale.DecimalSeparator(), group = locale.GroupSeparator();
  {
    std::lock_guard<std::mutex> hold(cache_lock);
    if (auto analysis = Find(script, decimal, group)) return analysis;
  }
  auto made = std::make_shared<const ScriptAnalysis>(script, locale);
  std::lock_guard<std::mutex> hold(cache_lock);
  // Another thread may have made the same one meanwhile: keep one.
  if (auto analysis = Find(script, decimal, group)) return analysis;
  std::vector<Entry>& entries = Entries();
  entries.insert(entries.begin(), Entry{Text(script), decimal, group, made});
  if (entries.size() > kEntries) entries.pop_back();
  return made;
}

}  // namespace wendro

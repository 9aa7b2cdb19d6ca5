// A short list of the analyses used last, the most recent first: a batch
// alternates between very few texts, so a search through a handful of
// entries, which compares lengths and separators before any text, beats
// hashing the whole text at every run. Only a text the list lacks is
// hashed, to look it up among the texts seen once.
#include "engine/analysis_cache.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

namespace wendro {
namespace {

constexpr std::size_t kEntries = 8;
constexpr std::size_t kSeenTexts = 64;

struct Entry {
  Text script;
  char16_t decimal;
  char16_t group;
  std::shared_ptr<const ScriptAnalysis> analysis;

  // The texts are compared as bytes, which the C library does many at a
  // time: comparing them as characters costs about ten times more, at
  // every run.
  bool Matches(TextView text, char16_t d, char16_t g) const {
    return decimal == d && group == g && script.size() == text.size() &&
           std::memcmp(script.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
  }
};

// A text run once, without an analysis: what tells it again.
struct Sighting {
  std::size_t length;
  std::size_t hash;
  char16_t decimal;
  char16_t group;

  bool operator==(const Sighting&) const = default;
};

std::atomic<AnalysisStart> analysis_start{AnalysisStart::kOnReuse};

std::mutex cache_lock;
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
std::vector<Sighting>& SeenTexts() {  // the most recent first
  static std::vector<Sighting> seen;
  return seen;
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

std::shared_ptr<const ScriptAnalysis> Found(TextView script, char16_t decimal, char16_t group) {
  std::lock_guard<std::mutex> hold(cache_lock);
  return Find(script, decimal, group);
}

// True when the text was seen before (and then forgotten, since its
// analysis is about to be made); otherwise it is remembered.
bool SeenBefore(const Sighting& text) {
  std::lock_guard<std::mutex> hold(cache_lock);
  std::vector<Sighting>& seen = SeenTexts();
  auto found = std::find(seen.begin(), seen.end(), text);
  if (found != seen.end()) {
    seen.erase(found);
    return true;
  }
  seen.insert(seen.begin(), text);
  if (seen.size() > kSeenTexts) seen.pop_back();
  return false;
}

// Makes the analysis outside the lock and keeps it.
std::shared_ptr<const ScriptAnalysis> Make(TextView script, const Locale& locale, char16_t decimal,
                                           char16_t group) {
  auto made = std::make_shared<const ScriptAnalysis>(script, locale);
  std::lock_guard<std::mutex> hold(cache_lock);
  // Another thread may have made the same one meanwhile: keep one.
  if (auto analysis = Find(script, decimal, group)) return analysis;
  std::vector<Entry>& entries = Entries();
  entries.insert(entries.begin(), Entry{Text(script), decimal, group, made});
  if (entries.size() > kEntries) entries.pop_back();
  return made;
}

}  // namespace

void SetAnalysisStart(AnalysisStart start) {
  analysis_start.store(start);
}

AnalysisStart CurrentAnalysisStart() {
  return analysis_start.load();
}

int32_t StepsBeforeAnalysis(int32_t length) {
  return CurrentAnalysisStart() == AnalysisStart::kMidway ? 2 + length % 16 : length;
}

std::shared_ptr<const ScriptAnalysis> AnalysisAtStart(TextView script, const Locale& locale) {
  const AnalysisStart start = CurrentAnalysisStart();
  if (start == AnalysisStart::kMidway) return nullptr;
  const char16_t decimal = locale.DecimalSeparator(), group = locale.GroupSeparator();
  if (auto analysis = Found(script, decimal, group)) return analysis;
  if (start == AnalysisStart::kOnReuse &&
      !SeenBefore({script.size(), std::hash<TextView>{}(script), decimal, group})) {
    return nullptr;
  }
  return Make(script, locale, decimal, group);
}

std::shared_ptr<const ScriptAnalysis> SharedAnalysis(TextView script, const Locale& locale) {
  const char16_t decimal = locale.DecimalSeparator(), group = locale.GroupSeparator();
  if (auto analysis = Found(script, decimal, group)) return analysis;
  return Make(script, locale, decimal, group);
}

}  // namespace wendro

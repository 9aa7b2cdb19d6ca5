// What the fuzz targets take their inputs from.
//
// libFuzzer hands a target one buffer of bytes. A target that needs a few
// choices (a step to cancel at, a kind of value) takes them off the front,
// and one that needs two texts splits the rest at the first 0xFF byte,
// which no UTF-8 text holds, so either text can be anything else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace wendro::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, or 0 when none is left.
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    auto byte = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }

  // The next `count` bytes as a little-endian number.
  uint64_t Number(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<uint64_t>(Byte()) << (8 * i);
    return value;
  }

  std::string_view Rest() const { return rest_; }

  // The rest, cut at the first 0xFF byte (which belongs to neither part).
  std::pair<std::string_view, std::string_view> TwoTexts() const {
    std::size_t cut = rest_.find('\xFF');
    if (cut == std::string_view::npos) return {rest_, {}};
    return {rest_.substr(0, cut), rest_.substr(cut + 1)};
  }

 private:
  std::string_view rest_;
};

// Ends the run as a finding: libFuzzer reports the abort and keeps the
// input that caused it.
[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace wendro::fuzz

// A number and an optional binary unit, parsed and shown.
#include "core/byte_size.h"

#include <charconv>
#include <string_view>

namespace wendro {
namespace {

struct Unit {
  const char* name;
  int shift;
};

// Largest first, because SizeText takes the first unit that divides the size.
constexpr Unit kUnits[] = {{"GiB", 30}, {"MiB", 20}, {"KiB", 10}};

int ShiftOf(std::string_view suffix) {
  if (suffix.empty() || suffix == "B") return 0;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  char first = lower(suffix.front());
  std::string_view rest = suffix.substr(1);
  if (!(rest.empty() || rest == "iB" || rest == "B" || rest == "ib" || rest == "b")) return -1;
  for (const Unit& unit : kUnits) {
    if (first == lower(unit.name[0])) return unit.shift;
  }
  return -1;
}

}  // namespace

std::optional<std::uint64_t> ParseSize(const std::string& text) {
  std::uint64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars skips no spaces and takes no minus sign for an unsigned number, so "-1" gives
  // nothing.
  if (error != std::errc() || end == text.data()) return std::nullopt;
  int shift =
      ShiftOf(std::string_view(end, static_cast<std::size_t>(text.data() + text.size() - end)));
  // Checked before shifting, which would drop high bits silently: 17179869183G still fits,
  // 17179869184G does not.
  if (shift < 0 || (shift > 0 && number > (UINT64_MAX >> shift))) return std::nullopt;
  return number << shift;
}

std::string SizeText(std::uint64_t bytes) {
  for (const Unit& unit : kUnits) {
    std::uint64_t size = 1ull << unit.shift;
    // 1536 MiB is no whole number of GiB, so it falls through to the next unit and stays "1536
    // MiB". Zero passes no unit and becomes "0 bytes".
    if (bytes >= size && bytes % size == 0) {
      return std::to_string(bytes / size) + " " + unit.name;
    }
  }
  return std::to_string(bytes) + " bytes";
}

}  // namespace wendro

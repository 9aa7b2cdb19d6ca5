// The amount is read without locale, so a script gets the same words on
// every machine: an optional sign, digits, and a full stop before the
// decimals. The range is checked on the digits themselves, before any
// conversion could overflow; decimals beyond the fourth are dropped, as the
// words never show cents.
#include "cli/words_command.h"

#include <algorithm>
#include <optional>

#include "core/control_escapes.h"
#include "wendro/cmpg.h"
#include "wendro/text.h"

namespace wendro::cli {
namespace {

// The largest whole part and its fraction limits, in ten-thousandths.
constexpr std::string_view kLargestWhole = "922337203685477";
constexpr std::string_view kLargestPositiveFraction = "5807";
constexpr std::string_view kLargestNegativeFraction = "5808";

struct Amount {
  bool negative = false;
  std::string whole;           // no leading zeros
  std::string fraction;        // exactly four digits
  bool more_fraction = false;  // non-zero digits after the fourth
};

bool IsDigits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<Amount> Read(std::string_view text) {
  Amount a;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    a.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!IsDigits(whole) || !IsDigits(fraction)) return std::nullopt;
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size()));
  a.whole = whole;
  a.fraction = std::string(fraction.substr(0, 4));
  a.fraction.append(4 - a.fraction.size(), '0');
  if (fraction.size() > 4) {
    a.more_fraction = fraction.substr(4).find_first_not_of('0') != std::string_view::npos;
  }
  return a;
}

bool InRange(const Amount& a) {
  if (a.whole.size() != kLargestWhole.size()) return a.whole.size() < kLargestWhole.size();
  if (a.whole != kLargestWhole) return a.whole < kLargestWhole;
  std::string_view limit = a.negative ? kLargestNegativeFraction : kLargestPositiveFraction;
  return a.fraction < limit || (a.fraction == limit && !a.more_fraction);
}

Currency ToTicks(const Amount& a) {
  uint64_t magnitude =
      std::stoull(a.whole.empty() ? "0" : a.whole) * Currency::kScale + std::stoull(a.fraction);
  // The smallest amount has no positive counterpart: negate in unsigned.
  return Currency{static_cast<int64_t>(a.negative ? 0 - magnitude : magnitude)};
}

}  // namespace

int RunWordsCommand(const std::string& amount, std::ostream& out, std::ostream& err) {
  std::optional<Amount> a = Read(amount);
  if (!a) {
    err << "wendro: error: '" << EscapeControlCharacters(amount)
        << "' is not an amount: write digits with an optional sign and a full stop before "
           "the decimals, such as 1234.56\n";
    return 2;
  }
  if (!InRange(*a)) {
    err << "wendro: error: " << amount
        << " is outside the currency range, -922337203685477.5808 to 922337203685477.5807\n";
    return 2;
  }
  out << ToUtf8(CMPG::create()->Traduce(ToTicks(*a))) << '\n';
  return 0;
}

}  // namespace wendro::cli

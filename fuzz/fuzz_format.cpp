// Format by pattern, under two locales whose separators differ. The first
// byte picks the kind of value and the next eight give it; the rest is the
// pattern. A value the pattern cannot take is refused with the documented
// AutomationError.
#include <cstring>

#include "core/format.h"
#include "fuzz_input.h"
#include "wendro/error.h"

namespace {

using namespace wendro;

Value ValueOf(uint8_t kind, uint64_t bits) {
  double number;
  std::memcpy(&number, &bits, sizeof number);
  switch (kind % 8) {
    case 0:
      return Value(number);
    case 1:
      return Value(static_cast<int32_t>(bits));
    case 2:
      return Value(Currency{static_cast<int64_t>(bits)});
    case 3:
      return Value(Date{static_cast<double>(static_cast<int32_t>(bits)) / 7.0});
    case 4:
      return Value(static_cast<float>(number));
    case 5:
      return Value::Null();
    case 6:
      return Value(bits % 2 == 1);
    default:
      return Value(FromUtf8(std::to_string(static_cast<int64_t>(bits) / 1000)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const auto us = Locale::FromName("en_US");
  static const auto de = Locale::FromName("de_DE");
  fuzz::FuzzInput input(data, size);
  uint8_t kind = input.Byte();
  Value value = ValueOf(kind, input.Number(8));
  Text pattern = FromUtf8(input.Rest());
  for (const auto& locale : {us, de}) {
    try {
      FormatByPattern(value, pattern, *locale);
    } catch (const AutomationError&) {
    }
  }
  return 0;
}

// Numeric text and the amount in words. IsNumericText and ParseNumericText
// must agree on every text under both locales; any amount is written in
// words or refused with the documented AutomationError.
#include "fuzz_input.h"
#include "wendro/cmpg.h"
#include "wendro/error.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace wendro;
  static const auto us = Locale::FromName("en_US");
  static const auto de = Locale::FromName("de_DE");
  static const auto helper = CMPG::create(RecordingHost::create(us));
  fuzz::FuzzInput input(data, size);
  auto ticks = static_cast<int64_t>(input.Number(8));
  Text text = FromUtf8(input.Rest());
  for (const auto& locale : {us, de}) {
    if (IsNumericText(text, *locale) != ParseNumericText(text, *locale).has_value()) {
      fuzz::Finding("IsNumericText and ParseNumericText disagree");
    }
  }
  try {
    if (helper->Traduce(Currency{ticks}).empty()) fuzz::Finding("an amount gives no words");
  } catch (const AutomationError&) {
  }
  static_cast<RecordingHost&>(helper->GetHost()).ClearRecord();
  return 0;
}

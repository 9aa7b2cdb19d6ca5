// Throughput of the helper class's formatting: amounts in words and values
// written for SQL, with and without patterns.
#include <benchmark/benchmark.h>

#include "core/format.h"
#include "wendro/cmpg.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

void BM_Traduce(benchmark::State& state) {
  auto cmpg = CMPG::create(RecordingHost::create());
  // The first pass words zero. Each later one adds a fixed step, so the passes do not all repeat
  // one amount.
  int64_t amount = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmpg->Traduce(Currency{amount}));
    // The remainder keeps the amount from zero to just below 1,000,000,000,000 times kScale, so it
    // starts over instead of growing without limit.
    amount = (amount + 7'919'0000) % (1'000'000'000'000 * Currency::kScale);
  }
}
BENCHMARK(BM_Traduce);

void BM_FormatNumber(benchmark::State& state) {
  // The locale is looked up before the loop, which leaves the lookup out of the measured time.
  auto locale = Locale::FromName("de_DE");
  double value = 1234567.891;
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatByPattern(Value(value), u"#,##0.00;(#,##0.00)", *locale));
}
BENCHMARK(BM_FormatNumber);

void BM_FormatDate(benchmark::State& state) {
  auto locale = Locale::FromName("en_US");
  // The date is put together once; each pass wraps it in a Value and formats it.
  Date date = MakeDate(DateParts{2001, 7, 3, 10, 20, 30});
  for (auto _ : state)
    benchmark::DoNotOptimize(FormatByPattern(Value(date), u"'yyyy-mm-dd hh:nn:ss'", *locale));
}
BENCHMARK(BM_FormatDate);

void BM_VerifyValueGeneral(benchmark::State& state) {
  auto cmpg = CMPG::create(RecordingHost::create());
  // DoNotOptimize uses the result, so the compiler cannot drop the call as dead code.
  for (auto _ : state) benchmark::DoNotOptimize(cmpg->VerifyValue(Value(3.5)));
}
BENCHMARK(BM_VerifyValueGeneral);

}  // namespace
}  // namespace wendro

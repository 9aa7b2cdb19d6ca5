// Cost of the INI profile calls and the settings store by file size.
//
// Reads parse the whole file, and writes parse it, write a temporary copy,
// flush it to the disk and rename it; both should grow linearly with the
// number of lines. Run: build/release/bench/settings_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini_profile.h"
#include "platform/settings_store.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

// A scratch folder holding one INI file of `sections` sections of ten keys.
struct Fixture {
  explicit Fixture(int sections) {
    std::string pattern = (std::filesystem::temp_directory_path() / "wendro-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    file = FromUtf8(folder + "/bench.ini");
    std::string bytes;
    for (int s = 0; s < sections; ++s) {
      bytes += "[Section" + std::to_string(s) + "]\r\n";
      for (int k = 0; k < 10; ++k) bytes += "Key" + std::to_string(k) + "=some value\r\n";
    }
    std::ofstream(ToUtf8(file), std::ios::binary) << bytes;
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
  std::shared_ptr<const Locale> locale = Locale::FromName("en_US");
  std::string folder;
  Text file;
};

void ReadLastKey(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  Text last = FromUtf8("section" + std::to_string(state.range(0) - 1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadProfileString(*fixture.locale, last, u"KEY9", fixture.file));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadLastKey)->RangeMultiplier(10)->Range(1, 1000)->Complexity();

void WriteLastKey(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  Text last = FromUtf8("section" + std::to_string(state.range(0) - 1));
  for (auto _ : state) {
    WriteProfileString(*fixture.locale, last, u"KEY9", u"new value", fixture.file);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(WriteLastKey)->RangeMultiplier(10)->Range(1, 1000)->Complexity();

void SaveSetting(benchmark::State& state) {
  Fixture fixture(0);
  SettingsStore store(fixture.folder + "/store");
  for (auto _ : state) store.Save(u"App", u"Window", u"Left", u"10");
}
BENCHMARK(SaveSetting);

}  // namespace
}  // namespace wendro

BENCHMARK_MAIN();

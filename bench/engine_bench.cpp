// Generate over scripts of 1,000, 10,000 and 100,000 statements: a mix of
// write, set, if with and without else (true and false conditions) and
// field moves over a 50-field table. Every iteration uses a new generator,
// since a used one stops at its first step. The cost must grow linearly
// with the script. BM_Generate runs one text again and again (a batch);
// BM_GenerateNewText a text not seen before at every run, both ways of
// reading it.
//
//   build/release/bench/engine_bench
#include <benchmark/benchmark.h>

#include <string>

#include "vars/interpreter_state.h"
#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

// A recording host that does not record the event processing of every
// expression, so the host does not grow with the script.
class QuietHost : public RecordingHost {
 public:
  using RecordingHost::RecordingHost;
  void ProcessEvents() override {}
};

std::shared_ptr<CTable> FiftyFields() {
  auto table = CTable::create();
  table->Name(u"Orders");
  const char16_t* types[] = {u"int", u"varchar", u"decimal", u"datetime", u"bit"};
  for (int i = 0; i < 50; ++i) {
    auto field = CField::create();
    std::string name = "Field" + std::to_string(i);
    field->Name(Text(name.begin(), name.end()));
    field->StringType(types[i % 5]);
    field->DefinedSize(50);
    field->Precision(18);
    field->NumericScale(static_cast<int16_t>(i % 3));
    field->IsPK(i == 0);
    table->Fields()->Add(field);
  }
  return table;
}

Text MixedScript(int64_t statements) {
  static const char16_t* const kMix[] = {
      u"write tbl.fld.name & str.tab;\r\n",
      u"set n = n + 1;\r\n",
      u"if n > 3 then write \"big\"; endif\r\n",
      u"if tbl.fld.ispk = True then write \"key\"; else write tbl.fld.stringtype; endif\r\n",
      u"db.fld.next; \r\n",
      u"if n < 0 then write \"never\"; endif\r\n",
      u"if \"a\" = \"b\" then write \"x\"; else write vb.fld.prefix & str.crlf; endif\r\n",
      u"write (n * 2) & \"-\" & tbl.fld.posdatabase;\r\n",
  };
  Text script = u"var n; set n = 0;\r\n";
  for (int64_t i = 0; i < statements; ++i) {
    script += (i % 50 == 49) ? u"db.fld.first; \r\n" : kMix[i % 8];
  }
  return script;
}

void BM_Generate(benchmark::State& state) {
  const Text script = MixedScript(state.range(0));
  auto host = std::make_shared<QuietHost>(Locale::FromName("en_US"));
  auto table = FiftyFields();
  std::size_t code_length = 0;
  for (auto _ : state) {
    auto gen = CWendro::create(host);
    gen->Table(table);
    gen->Script(script);
    bool stopped = gen->Generate();
    if (stopped) state.SkipWithError("the script stopped");
    code_length = gen->Code().size();
    benchmark::DoNotOptimize(code_length);
  }
  state.counters["statements"] = static_cast<double>(state.range(0));
  state.counters["code_chars"] = static_cast<double>(code_length);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Generate)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A text the process has not run before, once: each iteration starts the
// script with a comment of its own, so no run finds the text's analysis
// made by an earlier one. The second argument picks the way of reading the
// script (0 fast, 1 plain), so both show side by side in one run.
void BM_GenerateNewText(benchmark::State& state) {
  constexpr std::size_t kDigits = 12;
  Text script = u"/- " + Text(kDigits, u'0') + u" -/\r\n" + MixedScript(state.range(0));
  const ScriptReading reading = state.range(1) == 0 ? ScriptReading::kFast : ScriptReading::kPlain;
  const ScriptReading before = DefaultScriptReading();
  SetDefaultScriptReading(reading);
  auto host = std::make_shared<QuietHost>(Locale::FromName("en_US"));
  auto table = FiftyFields();
  // Counted across the rows and their repetitions, which would otherwise
  // start again at 1 and find the texts of the first repetition analysed.
  static int64_t run = 0;
  for (auto _ : state) {
    // The run's number, written over the comment's digits in place.
    int64_t digits = ++run;
    for (std::size_t i = 3 + kDigits; i-- > 3; digits /= 10) {
      script[i] = static_cast<char16_t>(u'0' + digits % 10);
    }
    auto gen = CWendro::create(host);
    gen->Table(table);
    gen->Script(script);
    if (gen->Generate()) state.SkipWithError("the script stopped");
    benchmark::DoNotOptimize(gen->Code().size());
  }
  SetDefaultScriptReading(before);
  state.SetLabel(reading == ScriptReading::kFast ? "fast" : "plain");
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_GenerateNewText)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"statements", "plain"})
    ->Unit(benchmark::kMillisecond);

// Scripts whose cost grew faster than their size: each row is run at n and
// 10 n, and a tenfold step should cost about ten times as much.
Text Repeated(TextView head, TextView part, TextView tail, int64_t n) {
  Text script(head);
  for (int64_t i = 0; i < n; ++i) script += part;
  script += tail;
  return script;
}

// `x & x & ...`: n joins in one expression.
Text JoinChain(int64_t n) {
  return Repeated(u"var x; set x = \"ab\"; write x", u" & x", u";", n);
}

// `db.tbl.name & ...`: n preset reads in one expression.
Text PresetChain(int64_t n) {
  return Repeated(u"write db.tbl.name", u" & db.tbl.name", u";", n);
}

// n variables declared, set and read.
Text ManyVariables(int64_t n) {
  Text script;
  for (int64_t i = 0; i < n; ++i) {
    std::string name = "v" + std::to_string(i);
    Text v(name.begin(), name.end());
    script += u"var " + v + u"; set " + v + u" = 1; write " + v + u";";
  }
  return script;
}

Text Number(int64_t n) {
  std::string digits = std::to_string(n);
  return Text(digits.begin(), digits.end());
}

// `set s = s & "..."` in a loop of n passes: a list built up.
Text AppendLoop(int64_t n) {
  return u"var s; var i; set i = 0; do until i = " + Number(n) +
         u"; set s = s & \"abcdefghij\"; set i = i + 1; loop write s;";
}

// n writes, then n skiplastchar( of a text that Code does not hold.
Text SkipMisses(int64_t n) {
  return Repeated(u"", u"write \"ab\";", u"", n) +
         Repeated(u"", u"write skiplastchar(\"zz\");", u"", n);
}

// n `len("a"` without their ")" in one expression: the first call's
// argument reader meets every later "(".
Text OpenCalls(int64_t n) {
  return Repeated(u"write ", u"len(\"a\" ", u";", n);
}

void RunGrowth(benchmark::State& state, Text (*make)(int64_t)) {
  const Text script = make(state.range(0));
  auto host = std::make_shared<QuietHost>(Locale::FromName("en_US"));
  auto table = FiftyFields();
  for (auto _ : state) {
    auto gen = CWendro::create(host);
    gen->Table(table);
    gen->Script(script);
    if (gen->Generate()) state.SkipWithError("the script stopped");
    benchmark::DoNotOptimize(gen->Code().size());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(RunGrowth, join_chain, JoinChain)
    ->Arg(8000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RunGrowth, preset_chain, PresetChain)
    ->Arg(8000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RunGrowth, many_variables, ManyVariables)
    ->Arg(4000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RunGrowth, append_loop, AppendLoop)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RunGrowth, skiplastchar_misses, SkipMisses)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(RunGrowth, open_calls, OpenCalls)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace wendro

BENCHMARK_MAIN();

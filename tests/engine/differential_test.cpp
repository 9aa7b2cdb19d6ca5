// The two ways of reading a script, held to each other: every sample
// template and a few hundred generated scripts run once the plain way and
// twice the fast way (taking the analysis midway and from the start), on
// the same table and host, and must give the same
// Generate result (or failure), Code, host calls in order (messages, event
// processing, clock reads), Progress positions and final state (Script,
// CursorPos, the field cursor).
//
// Host code acts in the middle of some runs, as a real host may: at one of
// its calls (event processing or a message) it replaces the script, sets
// the same text again, lengthens or shortens it, cancels, or puts text
// before Code. A budget of
// host calls and of Progress steps ends scripts that loop for ever; since
// a loop whose statements the new text no longer holds calls the host no
// more, the host connects a Progress listener when it acts, if none
// listens yet.
//
// WENDRO_DIFFERENTIAL_CASES=N runs N generated scripts instead of the
// usual few hundred; a failure names the seed and shows the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/analysis_cache.h"
#include "engine/random_script.h"
#include "support/generator_fixture.h"
#include "vars/interpreter_state.h"

namespace wendro {
namespace {

using testing::MakeTable;
using testing::RandomScript;

// What a host does at its call number `at` (counting event processing and
// messages), if anything.
enum class Interference {
  kNone,
  kOtherScript,
  kSameScript,
  kLonger,
  kShorter,
  kCancel,
  kOtherCode,
  kRunAgain,  // a run of the generator's own, under the other locale
  kFail,      // host code fails: an automation error out of the host's call
};

struct Case {
  Text script;
  std::string locale = "en_US";
  bool listen = false;  // a Progress handler is connected
  Interference interference = Interference::kNone;
  int at = 0;
  Text other_script;          // for kOtherScript
  bool clock_counts = false;  // a clock read is a host call that may act
};

struct Outcome {
  std::optional<bool> stopped;  // none when Generate failed
  std::string failure;
  Text code;
  Text script;
  int32_t cursor = 0;
  std::string field_type;  // TranslateTypeSQL at the field cursor, or its failure
  std::vector<std::string> host_calls;
  std::vector<int32_t> progress;
};

constexpr int kHostCallBudget = 3000;
constexpr int kStepBudget = 20000;

std::shared_ptr<CTable> SampleTable() {
  auto table = MakeTable(u"Order Lines", {{u"Id", u"int", 4},
                                          {u"Name", u"varchar", 50},
                                          {u"Unit Price", u"decimal", 9, 18, 2},
                                          {u"Created", u"datetime", 8},
                                          {u"Note", u"text", 16}});
  table->Owner(u"dbo");
  (*table->Fields()->At(1))->IsPK(true);
  (*table->Fields()->At(4))->IsNull(true);
  return table;
}

// Makes the generator with the given way of reading and puts the default
// back as it was (the test program may run with either default).
std::shared_ptr<CWendro> GeneratorReading(ScriptReading reading, std::shared_ptr<Host> host) {
  const ScriptReading before = DefaultScriptReading();
  if (before == reading) return CWendro::create(std::move(host));
  SetDefaultScriptReading(reading);
  auto generator = CWendro::create(std::move(host));
  SetDefaultScriptReading(before);
  return generator;
}

void Interfere(CWendro& gen, RecordingHost& host, const Case& c,
               const CWendro::ProgressHandler& listener) {
  if (!c.listen && c.interference != Interference::kNone) gen.OnProgress(listener);
  switch (c.interference) {
    case Interference::kNone:
      break;
    case Interference::kOtherScript:
      gen.Script(c.other_script);
      break;
    case Interference::kSameScript:
      gen.Script(gen.Script());
      break;
    case Interference::kLonger:
      gen.Script(gen.Script() + u" write \"more\"; write tbl.fld.name;");
      break;
    case Interference::kShorter:
      gen.Script(gen.Script().substr(0, gen.Script().size() / 2));
      break;
    case Interference::kCancel:
      gen.CancelTrad();
      break;
    case Interference::kOtherCode:
      gen.Code(u"ab" + gen.Code());
      break;
    case Interference::kFail:
      throw AutomationError(ErrorNumber::InvalidProcedureCall, u"the host's code failed");
    case Interference::kRunAgain:
      host.SetLocale(Locale::FromName(c.locale == "de_DE" ? "en_US" : "de_DE"));
      try {
        gen.Generate();
      } catch (const AutomationError&) {
        // the interrupted run goes on either way
      }
      break;
  }
}

Outcome RunCase(ScriptReading reading, const Case& c) {
  auto host = RecordingHost::create(Locale::FromName(c.locale));
  auto gen = GeneratorReading(reading, host);
  auto table = SampleTable();
  gen->Author(u"A. Writer");
  gen->Legal(u"(c) Shop");
  gen->DataBase(u"shop");
  gen->Table(table);
  gen->Script(c.script);

  Outcome out;
  // The hooks hold the generator by a plain pointer: a shared one would
  // keep it and the host alive for ever.
  CWendro* g = gen.get();
  const CWendro::ProgressHandler listener = [&out, g](int32_t position) {
    out.progress.push_back(position);
    if (out.progress.size() == kStepBudget) g->CancelTrad();
  };
  int host_calls = 0;
  RecordingHost* h = host.get();
  auto touch = [&host_calls, &c, &listener, g, h] {
    ++host_calls;
    if (host_calls == c.at) Interfere(*g, *h, c, listener);
    if (host_calls == kHostCallBudget) g->CancelTrad();
  };
  host->on_process_events = touch;
  host->on_message = [touch](const RecordedMessage&) {
    touch();
    return 1;
  };
  if (c.clock_counts) {
    host->on_call = [touch](const HostCall& call) {
      if (call.name == "Now") touch();
    };
  }
  if (c.listen) gen->OnProgress(listener);
  try {
    out.stopped = gen->Generate();
  } catch (const AutomationError& failure) {
    out.failure = ToUtf8(failure.Description());
  }
  out.code = gen->Code();
  out.script = gen->Script();
  out.cursor = gen->CursorPos();
  try {
    out.field_type = ToUtf8(gen->TranslateTypeSQL(table));
  } catch (const AutomationError& failure) {
    out.field_type = "failure: " + ToUtf8(failure.Description());
  }
  for (const HostCall& call : host->Calls()) out.host_calls.push_back(call.ToString());
  return out;
}

// The fast way with the given rule for taking the analysis at a run's
// start, the rule put back afterwards.
Outcome RunFastCase(AnalysisStart start, const Case& c) {
  const AnalysisStart before = CurrentAnalysisStart();
  SetAnalysisStart(start);
  Outcome fast = RunCase(ScriptReading::kFast, c);
  SetAnalysisStart(before);
  return fast;
}

void ExpectSame(const Outcome& plain, const Outcome& fast) {
  EXPECT_EQ(plain.stopped, fast.stopped);
  EXPECT_EQ(plain.failure, fast.failure);
  EXPECT_EQ(ToUtf8(plain.code), ToUtf8(fast.code));
  EXPECT_EQ(ToUtf8(plain.script), ToUtf8(fast.script));
  EXPECT_EQ(plain.cursor, fast.cursor);
  EXPECT_EQ(plain.field_type, fast.field_type);
  EXPECT_EQ(plain.host_calls, fast.host_calls);
  EXPECT_EQ(plain.progress, fast.progress);
}

// Both ways agree on everything a host can see. The fast way runs twice:
// changing from the plain reads to the analysis in the middle of the run
// (as a program's first run of a text with a loop does), and with the
// analysis from the start.
void ExpectSameOutcome(const Case& c, const std::string& name) {
  SCOPED_TRACE(name + ", script:\n" + ToUtf8(c.script));
  const Outcome plain = RunCase(ScriptReading::kPlain, c);
  {
    SCOPED_TRACE("analysis taken midway");
    ExpectSame(plain, RunFastCase(AnalysisStart::kMidway, c));
  }
  ExpectSame(plain, RunFastCase(AnalysisStart::kAlways, c));
}

// The case with its interference at each of the first `last` host calls.
void ExpectSameAtHostCalls(Case c, int last, const std::string& name) {
  for (int at = 1; at <= last; ++at) {
    c.at = at;
    ExpectSameOutcome(c, name + " at host call " + std::to_string(at));
  }
}

int GeneratedCases() {
  const char* wanted = std::getenv("WENDRO_DIFFERENTIAL_CASES");
  return wanted ? std::atoi(wanted) : 400;
}

TEST(BothReadings, AgreeOnGeneratedScripts) {
  const int cases = GeneratedCases();
  for (int seed = 1; seed <= cases; ++seed) {
    RandomScript random(static_cast<uint32_t>(seed));
    Case c;
    c.script = random.Script();
    c.listen = random.Below(3) == 0;
    if (random.Below(4) == 0) c.locale = "de_DE";
    if (random.Below(3) == 0) {
      c.interference = static_cast<Interference>(1 + random.Below(6));
      c.at = 1 + static_cast<int>(random.Below(12));
      c.other_script = random.Script();
    }
    ExpectSameOutcome(c, "seed " + std::to_string(seed));
    if (::testing::Test::HasFailure()) return;  // one script shown is enough
  }
}

// skiplastchar( remembers a miss only while Code grows by the run's own
// writes: text the host puts before Code must be found again.
TEST(BothReadings, AgreeWhenTheHostRewritesCodeBetweenMisses) {
  Case c;
  c.script =
      u"write \"xyz\"; write skiplastchar(\"ab\"); write \"y\"; "
      u"write skiplastchar(\"ab\"); write \"z\";";
  c.interference = Interference::kOtherCode;
  ExpectSameAtHostCalls(c, 8, "Code rewritten");
}

// A write's text is made on Code itself until something may call out to
// the host: a message for a name not found, a read of the clock. Host code
// that acts there, or a failure before, must find Code as the write found
// it.
TEST(BothReadings, AgreeWhenTheHostActsInTheMiddleOfAWrite) {
  const std::vector<std::u16string> scripts = {
      u"write \"a\"; write \"b\" & tbl.fld.name & nosuch & \"c\" & tbl.fld.name; write \"d\";",
      u"write \"a\"; write \"b\" & db.tbl.name & sys.date & \"c\"; write nosuch & \"d\";",
      u"write \"a\" & tbl.fld.name & \"b\"; write \"c\" & tbl.fld.name & sys.time & nosuch;",
  };
  for (const std::u16string& script : scripts) {
    for (Interference interference : {Interference::kOtherCode, Interference::kCancel}) {
      Case c;
      c.script = script;
      c.clock_counts = true;
      c.interference = interference;
      ExpectSameAtHostCalls(c, 6, "acted");
    }
  }
}

// Host code that fails where the run lets the host process its events (or
// shows a message) fails the statement there: each statement's way of
// taking the failure, the variable stepped in place included.
TEST(BothReadings, AgreeWhenTheHostFailsInTheMiddleOfARun) {
  const std::vector<std::u16string> scripts = {
      u"var i; set i = 0; do until i = 3; set i = i + 1; write i & \";\"; loop write i;",
      u"var s; set s = \"a\"; set s = s & tbl.fld.name; set s = s & 1; write s;",
      u"var x; set x = 2; if x > 1 then write \"a\"; else write \"b\"; endif write x * 2;",
      u"set nosuch = 1; var 1; write nosuch; write \"end\";",
  };
  for (const std::u16string& script : scripts) {
    Case c;
    c.script = script;
    c.interference = Interference::kFail;
    ExpectSameAtHostCalls(c, 16, ToUtf8(script) + ", failed");
  }
}

// A join of `parts` values of the kinds a write appends (literals,
// numbers, variables holding texts and numbers, text and integer presets),
// with `odd` in place of the value at `at`.
Text LongJoin(int parts, int at, TextView odd) {
  static constexpr TextView kValues[] = {u"\"<\"", u"s",           u"12",
                                         u"n",     u"db.tbl.name", u"db.tbl.fieldscount"};
  Text join;
  for (int i = 0; i < parts; ++i) {
    if (i > 0) join += u" & ";
    join += i == at ? odd : kValues[i % std::size(kValues)];
  }
  return join;
}

// Long joins are made in blocks, with room made ahead for the rest: a name
// not found, a clock read or a failure may stand in the first block or a
// later one, and host code may act there.
TEST(BothReadings, AgreeOnLongJoins) {
  const Text prelude = u"var s; var n; set s = \"xy\"; set n = 3; ";
  std::vector<Text> scripts;
  for (int at : {-1, 5, 64, 130, 299}) {
    for (TextView odd : {TextView(u"nosuch"), TextView(u"sys.date"), TextView(u"tbl.fld.name")}) {
      scripts.push_back(prelude + u"db.fld.first; write \"a\"; write " + LongJoin(300, at, odd) +
                        u"; write \"b\"; set s = s & " + LongJoin(200, at, odd) + u"; write s;");
    }
  }
  // Before the field cursor is set, the field's name fails.
  scripts.push_back(prelude + u"write \"a\"; write " + LongJoin(200, 150, u"tbl.fld.name") +
                    u"; write \"b\";");
  for (const Text& script : scripts) {
    Case c;
    c.script = script;
    c.clock_counts = true;
    ExpectSameOutcome(c, "long join");
    for (Interference interference :
         {Interference::kOtherCode, Interference::kCancel, Interference::kFail}) {
      c.interference = interference;
      ExpectSameAtHostCalls(c, 4, "long join, acted");
    }
  }
}

// Block words and statements written without a blank between them: after
// "else" or "endif" the step looks again where the word ends.
TEST(BothReadings, AgreeOnGluedBlockWords) {
  const std::vector<std::u16string> scripts = {
      u"var x; set x = 1; if x = 1 then write \"a\"; elsewrite \"b\"; endifwrite \"c\";",
      u"if 1 = 2 then write \"a\"; elsewrite \"b\"; endifwrite \"c\";",
      u"if 1 = 1 then write \"a\"; endifendifwrite \"c\"; elseelsewrite \"d\";",
      u"var i; set i = 0; do until i = 2; set i = i + 1; if i = 1 then write \"a\"; "
      u"endifloopwrite \"z\";",
      u"var i; set i = 0; do until i = 3; set i = i + 1; write i; loopwrite \"end\";",
  };
  for (const std::u16string& script : scripts) {
    Case c;
    c.script = script;
    ExpectSameOutcome(c, ToUtf8(script));
  }
}

// Host code may start a run of the generator's own in the middle of one,
// under another locale: the interrupted run goes on under the locale it
// began with, and reads the rest of its text plainly (under the
// sanitizers, nothing it holds is freed under it).
TEST(BothReadings, AgreeWhenTheHostRunsTheGeneratorInTheMiddleOfARun) {
  Case c;
  c.script =
      u"var x; set x = 1 / 4; if 1 = x then write \"a\"; else write x & \";\"; endif "
      u"if x = 1 then write \"c\"; endif write x & \"b\";";
  c.interference = Interference::kRunAgain;
  ExpectSameAtHostCalls(c, 8, "run again");
}

// The shapes the fast fold and comparison take apart: joins only, values
// side by side, operators at either end, numbers that read back exactly or
// not, and sides of every kind the comparison meets.
TEST(BothReadings, AgreeOnExpressionShapes) {
  const std::vector<std::u16string> expressions = {
      u"\"a\" & \"b\" & 1",
      u"\"a\" \"b\"",
      u"x & y",
      u"x & x & x",
      u"& x",
      u"x &",
      u"x && y",
      u"x & 2 + 3",
      u"2 + 3 & x",
      u"x y & 1",
      u"1 + 2 * 3",
      u"7 / 2 & \"|\"",
      u"007 + 1",
      u"-0 + 0",
      u"x + 0.5",
      u"999999999999999 + 1",
      u"1e3 & 1",
      u"db.tbl.name & x",
      u"True & False",
      u"x < 2",
      u"\"\" & \"\"",
      u"y",
  };
  const std::vector<std::u16string> conditions = {
      u"x = 1",
      u"x = 1.0",
      u"1 < 2",
      u"x > 0.5",
      u"y = \"\"",
      u"True = True",
      u"True > False",
      u"y < 1",
      u"\"10\" < 9",
      u"\"abc\" < \"abd\"",
      u"x => 1",
      u"z = 0",
      u"x + 0.25 = 1.25",
      u"007 = 7",
      u"y =",
      u"= x",
      u"db.tbl.fieldscount = 3",
  };
  auto prelude = u"var x; var y; set x = 1; ";
  for (const std::u16string& e : expressions) {
    Case c;
    c.script = prelude + (u"write " + e + u"; set y = " + e + u"; write \"[\" & y & \"]\";");
    ExpectSameOutcome(c, ToUtf8(e));
  }
  for (const std::u16string& condition : conditions) {
    Case c;
    c.script = prelude + (u"if " + condition + u" then write \"yes\"; else write \"no\"; endif");
    ExpectSameOutcome(c, ToUtf8(condition));
  }
}

// One text under two locales: what is numeric text differs (here "1,5"
// and "1.000"), so each needs an analysis of its own.
TEST(BothReadings, AgreeOnOneTextUnderTwoLocales) {
  Case c;
  c.script =
      u"var a; set a = 1,5 + 1; write a & \";\" & 1.000 * 2; if 1,5 > 1.2 then write \"x\"; endif";
  for (const char* locale : {"en_US", "de_DE", "en_US", "de_DE"}) {
    c.locale = locale;
    ExpectSameOutcome(c, locale);
  }
}

// Generators on several threads share the analysis of the text they run.
TEST(BothReadings, AgreeWhenThreadsShareTheText) {
  Case c;
  c.script =
      u"var i; set i = 0; db.fld.first; do until i = db.tbl.fieldscount; "
      u"write tbl.fld.name & \" \" & tbl.fld.stringtype & str.crlf; set i = i + 1; "
      u"db.fld.next; loop";
  const Outcome plain = RunCase(ScriptReading::kPlain, c);
  // Set before the threads start, so that none of them changes it.
  const ScriptReading before = DefaultScriptReading();
  SetDefaultScriptReading(ScriptReading::kFast);
  std::vector<std::thread> threads;
  std::vector<int> differing(4, 0);
  for (std::size_t t = 0; t < differing.size(); ++t) {
    threads.emplace_back([&c, &plain, &differing, t] {
      for (int run = 0; run < 25; ++run) {
        Outcome fast = RunCase(ScriptReading::kFast, c);
        if (fast.code != plain.code || fast.host_calls != plain.host_calls) ++differing[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  SetDefaultScriptReading(before);
  EXPECT_EQ(differing, std::vector<int>(4, 0));
  EXPECT_NE(plain.code, Text());
}

// The templates shipped as samples and the benchmark's, each run plainly,
// with Progress listened to, and with host code changing the script at a
// few places of the run.
TEST(BothReadings, AgreeOnSampleTemplates) {
  namespace fs = std::filesystem;
  int templates = 0;
  for (const char* folder : {"examples/templates", "bench/naming", "bench/compare/workload"}) {
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(WENDRO_SOURCE_ROOT) / folder)) {
      if (entry.path().extension() != ".wdt") continue;
      ++templates;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      Case c;
      c.script = FromUtf8(text.str());
      const std::string name = entry.path().filename().string();
      ExpectSameOutcome(c, name);
      c.listen = true;
      ExpectSameOutcome(c, name + " with Progress");
      c.listen = false;
      for (Interference interference :
           {Interference::kOtherScript, Interference::kSameScript, Interference::kLonger,
            Interference::kShorter, Interference::kCancel}) {
        for (int at : {1, 7, 40}) {
          c.interference = interference;
          c.at = at;
          c.other_script = u"write \"other\"; write db.tbl.name;";
          ExpectSameOutcome(c, name + " changed at host call " + std::to_string(at));
        }
      }
    }
  }
  EXPECT_GE(templates, 8);
}

}  // namespace
}  // namespace wendro

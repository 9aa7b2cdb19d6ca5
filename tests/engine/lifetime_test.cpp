// What CancelTrad and the release of the last reference do in the middle of
// a run: the store and the table become absent, a routine that is running
// keeps what it holds, and nothing is used after it was freed (these tests
// matter most under the sanitizers).
#include <gtest/gtest.h>

#include "support/generator_fixture.h"
#include "support/text_printing.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;

TEST(Lifetime, LastReferenceDroppedInsideProgress) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  std::shared_ptr<CWendro> gen = CWendro::create(host);
  std::weak_ptr<CWendro> watch = gen;
  gen->Table(MakeTable(u"T", {{u"A", u"int"}}));
  std::weak_ptr<CTable> table = gen->Table();
  gen->Script(u"write \"a\"; write \"b\";");
  CWendro* raw = gen.get();
  gen->OnProgress([&](int32_t pos) {
    if (pos == 11) gen.reset();
  });
  EXPECT_TRUE(raw->Generate());
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(table.expired());
  EXPECT_EQ(host->Messages().size(), 0u);
}

TEST(Lifetime, CancelFromProgressStopsAnEndlessLoop) {
  GeneratorFixture f;
  int steps = 0;
  f.gen->OnProgress([&](int32_t) {
    if (++steps == 200) f.gen->CancelTrad();
  });
  EXPECT_TRUE(f.Run(u"do until 1 = 2; write \"x\"; loop"));
  EXPECT_EQ(steps, 200);
  EXPECT_TRUE(f.Messages().empty());
  EXPECT_EQ(f.gen->Code(), u"");  // CancelTrad empties Code
}

// The host's event processing runs between the cycles of the parentheses
// pass; a cancel there leaves the expression without its variables, which
// inside write is a syntax error.
TEST(Lifetime, CancelDuringAnExpression) {
  GeneratorFixture f;
  f.host->on_process_events = [&] { f.gen->CancelTrad(); };
  EXPECT_TRUE(f.Run(u"var x; write (1 + 2) & x; write \"never\";"));
  ASSERT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Messages()[0].substr(0, 15), u"Sintax Error, '");
  EXPECT_EQ(f.gen->Code(), u"");
}

// In set, the lookup is a syntax error too, but the assignment that
// follows finds no store and reaches the caller.
TEST(Lifetime, CancelDuringASetReachesTheCallerThroughTheAssignment) {
  GeneratorFixture f;
  f.host->on_process_events = [&] { f.gen->CancelTrad(); };
  f.gen->Script(u"var x; set x = (1) & x;");
  EXPECT_THROW(f.gen->Generate(), AutomationError);
  ASSERT_EQ(f.Messages().size(), 1u);
  EXPECT_EQ(f.Messages()[0].substr(0, 15), u"Sintax Error, '");
}

// Inside a condition the same failure reaches the caller.
TEST(Lifetime, CancelDuringAConditionReachesTheCaller) {
  GeneratorFixture f;
  f.host->on_process_events = [&] { f.gen->CancelTrad(); };
  f.gen->Script(u"var x; if x = 1 then endif");
  EXPECT_THROW(f.gen->Generate(), AutomationError);
}

// A modal message inside AssignVariable cancels the run: the store goes
// away, AssignVariable finishes its checks on the store it holds.
TEST(Lifetime, CancelFromUnderAModalMessage) {
  GeneratorFixture f;
  f.host->on_message = [&](const RecordedMessage&) {
    f.gen->CancelTrad();
    return kResultOk;
  };
  EXPECT_TRUE(f.Run(u"set 5 = 1; write \"never\";"));
  EXPECT_EQ(f.Messages(),
            (std::vector<Text>{u"Numbers are constants, cannnot change the value of 5.",
                               u"Variable not found, '5'"}));
}

TEST(Lifetime, ReleaseFromUnderAModalMessage) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  std::shared_ptr<CWendro> gen = CWendro::create(host);
  std::weak_ptr<CWendro> watch = gen;
  host->on_message = [&](const RecordedMessage&) {
    gen.reset();
    return kResultOk;
  };
  gen->Script(u"var 1; write \"never\";");
  CWendro* raw = gen.get();
  EXPECT_TRUE(raw->Generate());
  EXPECT_TRUE(watch.expired());
}

// The loop counts to the old length; the tests read the current text, so
// a shortened script stops matching and a replaced one runs from there.
TEST(Lifetime, ScriptChangedFromProgress) {
  const struct {
    const char16_t* script;
    const char16_t* changed_at_2;
    const char16_t* code;
  } cases[] = {
      {u"  write \"a\"; write \"b\";", u"wr", u""},
      {u"               x", u"  write \"B\";", u"B"},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.gen->OnProgress([&](int32_t pos) {
      if (pos == 2) f.gen->Script(c.changed_at_2);
    });
    EXPECT_FALSE(f.Run(c.script)) << ToUtf8(c.script);
    EXPECT_EQ(f.gen->Code(), c.code) << ToUtf8(c.script);
    EXPECT_EQ(f.gen->Script(), u"") << ToUtf8(c.script);
  }
}

// Host code runs in three places during a run: Progress, the event
// processing of every evaluation and every modal message. A cancel or a
// release of the last reference at any one of those points stops the run:
// Generate returns true, or a later access fails with 91 and reaches the
// caller; a released generator ends when Generate returns, and nothing is
// used after it was freed (which the sanitizer build checks).
enum class HostPoint { kProgress, kEvents, kMessage };

// Runs the script with `act` at the `k`th time host code runs at `point`;
// false when the run never got there.
bool StopAt(HostPoint point, int k, bool release, const Text& script) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  std::shared_ptr<CWendro> gen = CWendro::create(host);
  std::weak_ptr<CWendro> watch = gen;
  gen->Table(
      MakeTable(u"T", {{u"A", u"int"}, {u"B", u"varchar", 5}, {u"C", u"decimal", 9, 18, 2}}));
  gen->Script(script);
  int reached = 0;
  auto act = [&] {
    if (++reached != k) return;
    if (release) {
      gen.reset();
    } else {
      gen->CancelTrad();
    }
  };
  switch (point) {
    case HostPoint::kProgress:
      gen->OnProgress([&](int32_t) { act(); });
      break;
    case HostPoint::kEvents:
      host->on_process_events = act;
      break;
    case HostPoint::kMessage:
      host->on_message = [&](const RecordedMessage&) {
        act();
        return kResultOk;
      };
      break;
  }
  CWendro* raw = gen.get();
  bool stopped = false;
  try {
    stopped = raw->Generate();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 91);
    stopped = true;
  }
  if (reached < k) return false;
  EXPECT_TRUE(stopped);
  EXPECT_EQ(watch.expired(), release);
  if (gen) gen->OnProgress(nullptr);  // the handler refers to this frame
  return true;
}

TEST(Lifetime, CancelOrReleaseWhereverTheHostRuns) {
  const Text script =
      u"var x; set x = (1 + 2) & \"a\"; if x = \"3a\" then write ucase(left(x, 1)) & "
      u"(tbl.fld.name); else write 2; endif db.fld.next; do until tbl.fld.posdatabase = 2; "
      u"write (tbl.fld.stringtype) & tab(1); db.fld.next; loop write skiplastchar(\"\t\") & y;";
  for (HostPoint point : {HostPoint::kProgress, HostPoint::kEvents, HostPoint::kMessage}) {
    for (bool release : {false, true}) {
      int k = 1;
      while (StopAt(point, k, release, script)) ++k;
      EXPECT_GT(k, 1) << static_cast<int>(point);
    }
  }
}

}  // namespace
}  // namespace wendro

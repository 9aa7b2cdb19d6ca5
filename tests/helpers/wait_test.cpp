// Tiempo, driven by the recording host's clocks: no test waits.
#include <gtest/gtest.h>

#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

// Each test gets its own host, whose clocks move without real time passing. The host is declared
// first because the CMPG object is built on it.
class TiempoTest : public testing::Test {
 protected:
  std::shared_ptr<RecordingHost> host_ = RecordingHost::create();
  std::shared_ptr<CMPG> cmpg_ = CMPG::create(host_);

  // Seconds the steady clock moved during the call.
  double Wait(const Text& seconds) {
    double start = host_->SteadySeconds();
    // Clearing the record here means that Count sees only the calls of the latest wait.
    host_->ClearRecord();
    EXPECT_EQ(cmpg_->Tiempo(seconds), Value());
    return host_->SteadySeconds() - start;
  }
  std::size_t Count(const char* name) const { return host_->CallsNamed(name).size(); }
};

TEST_F(TiempoTest, ReturnsWhenTheLocalClockReachesTheDeadline) {
  double waited = Wait(u"3");
  EXPECT_NEAR(waited, 3.0, 0.03);
  DateParts now = ToParts(host_->Now());
  // The local clock starts at second 30 of minute 20, so three seconds later it reads 33.
  EXPECT_EQ(now.second, 33);
  EXPECT_EQ(now.minute, 20);
  // The host's events ran on every pass, with a short sleep between passes.
  EXPECT_GT(Count("ProcessEvents"), 10u);
  // Equal counts mean one sleep for each run of the events. The upper bound on a sleep keeps
  // events from being held up for more than a twentieth of a second.
  EXPECT_EQ(Count("ProcessEvents"), Count("Sleep"));
  for (const HostCall& sleep : host_->CallsNamed("Sleep")) {
    EXPECT_LE(sleep.args[0].AsDouble(), 0.05);
  }
}

// 59 is the largest number that waits, since 60 returns at once in the next test.
TEST_F(TiempoTest, ReadsWholeSecondsWithBlanksAround) {
  EXPECT_NEAR(Wait(u" 2 "), 2.0, 0.03);
  EXPECT_NEAR(Wait(u"59"), 59.0, 0.03);
  EXPECT_NEAR(Wait(u"05"), 5.0, 0.03);
}

// Unsuitable text is no error: the call returns before its first pass, so no events run and the
// clock does not move. Only spaces are trimmed, which is why a tab before the 3 spoils the number.
TEST_F(TiempoTest, ReturnsAtOnceForZeroAndForTextThatIsNotWholeSeconds) {
  for (const char16_t* text : {u"0", u"", u"  ", u"abc", u"60", u"-1", u"1.5", u"3 s", u"\t3"}) {
    SCOPED_TRACE(ToUtf8(text));
    EXPECT_EQ(Wait(text), 0.0);
    EXPECT_EQ(Count("ProcessEvents"), 0u);
  }
}

// Two seconds before midnight plus five gives 00:00:03 on the first day of 2002, so the deadline
// must carry the date and not just the time of day.
TEST_F(TiempoTest, SpansMidnight) {
  host_->SetNow(MakeDate(DateParts{2001, 12, 31, 23, 59, 58}));
  EXPECT_NEAR(Wait(u"5"), 5.0, 0.03);
  DateParts now = ToParts(host_->Now());
  EXPECT_EQ(now.year, 2002);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.second, 3);
}

// The local clock goes back an hour once, on the first pass, and alone would reach the deadline
// 3600 seconds late. The steady clock still has to show about three seconds.
TEST_F(TiempoTest, AClockSetBackDoesNotStretchTheWait) {
  bool set_back = false;
  host_->on_process_events = [&] {
    if (!set_back) host_->AdvanceClocks(-3600);
    set_back = true;
  };
  EXPECT_NEAR(Wait(u"3"), 3.0, 0.03);
  EXPECT_TRUE(set_back);
}

// The handler calls back into the same object in the middle of its own call. The text of the last
// pass must still be there afterwards, so the wait may not reset or overwrite it.
TEST_F(TiempoTest, HandlersMayCallTheObjectWhileItWaits) {
  int passes = 0;
  host_->on_process_events = [&] { cmpg_->Mensaje(u"pass " + FromUtf8(std::to_string(++passes))); };
  CallMethod(cmpg_, u"Tiempo", {Value(int32_t{1})});
  EXPECT_GT(passes, 0);
  EXPECT_EQ(cmpg_->Mensaje(), u"pass " + FromUtf8(std::to_string(passes)));
}

}  // namespace
}  // namespace wendro

/*
 * Drives a RecordingHost directly and checks what it reports afterwards: the logged calls, the
 * answers its hooks give, its simulated clocks, the balance of its drawing handles and its stored
 * settings. Each test builds its own host, so no state passes between tests. Order matters inside
 * a test, because later expectations read what earlier calls left in the same host. The last test
 * uses a ConsoleHost and a second thread instead.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/text_printing.h"
#include "wendro/console_host.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

TEST(RecordingHost, RecordsCallsInOrder) {
  RecordingHost host;
  host.ShowMessage(u"hello", kIconCritical, u"Wendro");
  host.Beep();
  host.SetMousePointer(kPointerHourglass);
  ASSERT_EQ(host.Calls().size(), 3u);
  EXPECT_EQ(host.Calls()[0].ToString(), "ShowMessage(hello, 16, Wendro)");
  EXPECT_EQ(host.Calls()[2].ToString(), "SetMousePointer(11)");
  EXPECT_EQ(host.BeepCount(), 1);
  EXPECT_EQ(host.MessageTexts(), std::vector<Text>{u"hello"});
}

TEST(RecordingHost, HooksRunInsideTheCall) {
  RecordingHost host;
  int events = 0;
  host.on_process_events = [&] { ++events; };
  // The hook's return value becomes ShowMessage's result, so a test can script the user's answer
  // by style: 6 for a question, 1 for the rest.
  host.on_message = [](const RecordedMessage& m) { return m.style == kIconQuestion ? 6 : 1; };
  host.ProcessEvents();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(host.ShowMessage(u"?", kIconQuestion, u"t"), 6);
}

TEST(RecordingHost, ClocksMoveOnlyWhenMoved) {
  RecordingHost host;
  Date start = host.Now();
  double steady = host.SteadySeconds();
  host.Sleep(2);
  // The serial counts days, so the difference times 86400 is seconds. Two seconds is not an exact
  // fraction of a day in a double, hence the tolerance.
  EXPECT_NEAR((host.Now().serial - start.serial) * 86400, 2, 1e-6);
  EXPECT_EQ(host.SteadySeconds(), steady + 2);
  host.AdvanceClocks(-3600);  // the wall clock set back an hour
  EXPECT_EQ(host.SteadySeconds(), steady + 2);
  // The sleep added 2 seconds and the setback took 3600, leaving the wall clock 3598 seconds
  // before the start.
  EXPECT_LT(host.Now().serial, start.serial);
}

TEST(RecordingHost, DrawingBalanceCheck) {
  RecordingHost host;
  DeviceContext dc = host.GetDC(0);
  GdiObject brush = host.CreateSolidBrush(255);
  GdiObject previous = host.SelectObject(dc, brush);
  EXPECT_TRUE(host.Rectangle(dc, 0, 0, 10, 10));
  EXPECT_FALSE(host.DeleteObject(brush)) << "a selected brush cannot be deleted";
  EXPECT_FALSE(host.DrawingBalanced());
  // Putting the previous object back frees the brush; without this step the DeleteObject below
  // would be refused again.
  host.SelectObject(dc, previous);
  host.ReleaseDC(0, dc);
  EXPECT_TRUE(host.DeleteObject(brush));
  EXPECT_TRUE(host.DrawingBalanced());
  host.ReleaseDC(0, 999);
  EXPECT_FALSE(host.DrawingBalanced()) << "releasing what was never obtained";
}

TEST(RecordingHost, WindowsAndScriptedFailures) {
  RecordingHost host;
  host.AddWindow(7, Rect{100, 50, 500, 250});
  Rect r;
  EXPECT_TRUE(host.GetWindowRect(7, r));
  EXPECT_EQ(r, (Rect{100, 50, 500, 250}));
  EXPECT_FALSE(host.GetWindowRect(8, r));
  host.FailCallsNamed("GetDC");
  EXPECT_EQ(host.GetDC(0), 0);
}

TEST(RecordingHost, SettingsMatchWithoutCase) {
  RecordingHost host;
  EXPECT_TRUE(host.SaveSetting(u"App", u"Sec", u"Key", u"v"));
  EXPECT_EQ(host.GetSetting(u"APP", u"sec", u"KEY"), Text(u"v"));
  EXPECT_FALSE(host.GetSetting(u"App", u"Sec", u"Other"));
  EXPECT_TRUE(host.DeleteSetting(u"app", u"SEC"));
  EXPECT_FALSE(host.DeleteSetting(u"app", u"SEC"));
}

TEST(ConsoleHost, RecordedErrorIsPerThread) {
  ConsoleHost host;
  host.SetRecordedError({5, u"Invalid procedure call or argument"});
  EXPECT_EQ(host.GetRecordedError().number, 5);
  RecordedError seen_elsewhere;
  // Joining before the next line makes the read of seen_elsewhere free of a race.
  std::thread([&] { seen_elsewhere = host.GetRecordedError(); }).join();
  EXPECT_EQ(seen_elsewhere.number, 0);
}

}  // namespace
}  // namespace wendro

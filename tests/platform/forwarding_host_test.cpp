// A forwarding host in front of a recording one: each service must reach
// the inner host's service of the same name, with the arguments in their
// order, and hand its answer back.
#include "wendro/forwarding_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/text_printing.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

// Turning the calls into text lets one comparison cover their names, arguments and order, and a
// mismatch prints readably.
std::vector<std::string> CallTexts(const RecordingHost& host) {
  std::vector<std::string> texts;
  for (const HostCall& call : host.Calls()) texts.push_back(call.ToString());
  return texts;
}

TEST(ForwardingHost, EveryServiceReachesTheInnerHostAndAnswersWithIt) {
  auto inner = RecordingHost::create(Locale::FromName("de_DE"));
  // The answer 6 is set on the inner host only, so seeing it from the outer one proves that the
  // result was passed back.
  inner->on_message = [](const RecordedMessage&) { return 6; };
  // Width and height differ, as do the four sides of the window below, so a forwarder that swapped
  // two of them would be caught.
  inner->SetScreenSize(1024, 768);
  inner->AddWindow(7, Rect{1, 2, 3, 4});
  ForwardingHost host(inner);

  EXPECT_EQ(host.GetLocale(), inner->GetLocale());
  EXPECT_EQ(host.ShowMessage(u"text", kIconQuestion, u"caption"), 6);
  host.ProcessEvents();
  host.Beep();
  host.SetMousePointer(kPointerHourglass);
  EXPECT_EQ(host.GetMousePointer(), kPointerHourglass);

  EXPECT_EQ(host.ScreenWidth(), 1024);
  EXPECT_EQ(host.ScreenHeight(), 768);
  Rect rect;
  EXPECT_TRUE(host.GetWindowRect(7, rect));
  EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));
  DeviceContext dc = host.GetDC(7);
  GdiObject brush = host.CreateSolidBrush(0x00ff00);
  // SelectObject returns what was selected before. That handle is kept so the stock brush can go
  // back in before the new one is deleted, and the second call must in turn return the new brush.
  GdiObject stock = host.SelectObject(dc, brush);
  EXPECT_TRUE(host.Rectangle(dc, 10, 20, 30, 40));
  EXPECT_EQ(host.SelectObject(dc, stock), brush);
  EXPECT_TRUE(host.ReleaseDC(7, dc));
  EXPECT_TRUE(host.DeleteObject(brush));
  EXPECT_TRUE(inner->DrawingBalanced());

  // This reads the inner host directly and is recorded like a forwarded call, which is why
  // SteadySeconds() appears twice in the list below; the same goes for Now().
  const double steady = inner->SteadySeconds();
  host.Sleep(2);
  // The sum is compared exactly: the recording host's clock must have moved by the two seconds
  // slept and nothing else.
  EXPECT_EQ(host.SteadySeconds(), steady + 2);
  EXPECT_EQ(host.Now().serial, inner->Now().serial);

  EXPECT_TRUE(host.SaveSetting(u"App", u"Sec", u"Key", u"v"));
  EXPECT_EQ(host.GetSetting(u"App", u"Sec", u"Key"), Text(u"v"));
  EXPECT_TRUE(host.DeleteSetting(u"App", u"Sec"));

  EXPECT_TRUE(host.WritePrivateProfileString(u"S", u"k", u"v", u"f.ini"));
  EXPECT_EQ(host.GetPrivateProfileString(u"S", u"k", u"f.ini").value, Text(u"v"));
  EXPECT_TRUE(host.WritePrivateProfileSection(u"S", u"a=1", u"f.ini"));

  host.SetRecordedError({5, u"Invalid procedure call or argument"});
  // The error is set through the outer host and read once from each side, so both the setter and
  // the getter have to forward.
  EXPECT_EQ(inner->GetRecordedError().number, 5);
  EXPECT_EQ(host.GetRecordedError().description, u"Invalid procedure call or argument");

  // The handles are the recorder's own: 100 is the context, 101 the new brush and 1 the stock
  // brush. The colour 0x00ff00 shows as 65280. Reading the locale, the screen size or the mouse
  // pointer leaves no entry, nor does setting or getting the recorded error, so those are covered
  // only by the checks above.
  EXPECT_EQ(CallTexts(*inner), (std::vector<std::string>{
                                   "ShowMessage(text, 32, caption)",
                                   "ProcessEvents()",
                                   "Beep()",
                                   "SetMousePointer(11)",
                                   "GetWindowRect(7)",
                                   "GetDC(7)",
                                   "CreateSolidBrush(65280)",
                                   "SelectObject(100, 101)",
                                   "Rectangle(100, 10, 20, 30, 40)",
                                   "SelectObject(100, 1)",
                                   "ReleaseDC(7, 100)",
                                   "DeleteObject(101)",
                                   "SteadySeconds()",
                                   "Sleep(2)",
                                   "SteadySeconds()",
                                   "Now()",
                                   "Now()",
                                   "SaveSetting(App, Sec, Key, v)",
                                   "GetSetting(App, Sec, Key)",
                                   "DeleteSetting(App, Sec)",
                                   "WritePrivateProfileString(S, k, v, f.ini)",
                                   "GetPrivateProfileString(S, k, f.ini)",
                                   "WritePrivateProfileSection(S, a=1, f.ini)",
                               }));
}

}  // namespace
}  // namespace wendro

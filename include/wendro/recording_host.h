// RecordingHost: a host for tests.
//
// Records every call in order, answers from what the test scripted (the
// button a message returns, window rectangles, stored settings), runs the
// test's hooks where a real host would run its own code (inside a modal
// message, while pending events are processed), and keeps clocks that move
// only when the test or a Sleep moves them. It also checks that every
// drawing resource that was acquired was given back. It answers every
// service of Host itself; one added to Host later goes on to the console
// host (Host::Default()) until it is recorded here.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "wendro/forwarding_host.h"

namespace wendro {

struct HostCall {
  std::string name;         // "ShowMessage", "Beep", "Rectangle", ...
  std::vector<Value> args;  // the arguments as given
  // "Name(arg1, arg2, ...)" with texts as they are and numbers in decimal.
  std::string ToString() const;
};

struct RecordedMessage {
  Text text;
  int32_t style;
  Text caption;
};

class RecordingHost : public ForwardingHost {
 public:
  explicit RecordingHost(std::shared_ptr<const Locale> locale = nullptr);
  static std::shared_ptr<RecordingHost> create(std::shared_ptr<const Locale> locale = nullptr) {
    return std::make_shared<RecordingHost>(std::move(locale));
  }

  // --- what was recorded ----------------------------------------------------
  const std::vector<HostCall>& Calls() const { return calls_; }
  // The calls of one name, in order.
  std::vector<HostCall> CallsNamed(const std::string& name) const;
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  std::vector<Text> MessageTexts() const;
  int BeepCount() const { return beeps_; }
  void ClearRecord();

  // --- scripting --------------------------------------------------------------
  void SetLocale(std::shared_ptr<const Locale> locale) { locale_ = std::move(locale); }
  // Runs inside ShowMessage, before it returns; its result is the button.
  std::function<int32_t(const RecordedMessage&)> on_message;
  // Runs inside ProcessEvents.
  std::function<void()> on_process_events;
  // Runs as each call is recorded, so a test can merge the host's calls into
  // one ordered log with the calls its own objects see.
  std::function<void(const HostCall&)> on_call;
  void SetNow(Date now) { now_ = now; }
  // Moves both clocks forward (a negative value moves only the local clock
  // back, as when the wall clock is set back).
  void AdvanceClocks(double seconds);
  void SetScreenSize(double width, double height) {
    screen_width_ = width;
    screen_height_ = height;
  }
  void AddWindow(WindowHandle window, Rect rect) { windows_[window] = rect; }
  // Makes the next calls of that name fail (return 0 / false).
  void FailCallsNamed(const std::string& name) { failing_.insert(name); }
  // True when every context obtained was released and every brush created
  // was deleted (and none is still selected into a live context).
  bool DrawingBalanced() const;

  // --- Host -------------------------------------------------------------------
  std::shared_ptr<const Locale> GetLocale() const override { return locale_; }
  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override;
  void ProcessEvents() override;
  void Beep() override;
  void SetMousePointer(int16_t pointer) override;
  int16_t GetMousePointer() const override { return pointer_; }

  double ScreenWidth() const override { return screen_width_; }
  double ScreenHeight() const override { return screen_height_; }
  bool GetWindowRect(WindowHandle window, Rect& rect) override;
  DeviceContext GetDC(WindowHandle window) override;
  bool ReleaseDC(WindowHandle window, DeviceContext dc) override;
  GdiObject CreateSolidBrush(int32_t colour) override;
  GdiObject SelectObject(DeviceContext dc, GdiObject object) override;
  bool Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                 int32_t bottom) override;
  bool DeleteObject(GdiObject object) override;

  Date Now() override;
  double SteadySeconds() override;
  void Sleep(double seconds) override;

  std::optional<Text> GetSetting(const Text& application, const Text& section,
                                 const Text& key) override;
  bool SaveSetting(const Text& application, const Text& section, const Text& key,
                   const Text& value) override;
  bool DeleteSetting(const Text& application, const Text& section) override;

  ProfileRead GetPrivateProfileString(const Text& section, const Text& key,
                                      const Text& file) override;
  bool WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                 const Text& file) override;
  bool WritePrivateProfileSection(const Text& section, const Text& data, const Text& file) override;

  RecordedError GetRecordedError() const override { return recorded_error_; }
  void SetRecordedError(RecordedError error) override { recorded_error_ = std::move(error); }

 private:
  void Record(std::string name, std::vector<Value> args = {});
  bool Failing(const std::string& name) const { return failing_.count(name) > 0; }
  // Keys of the in-memory stores: names folded to lower case.
  static std::string Key(const Text& a, const Text& b);

  std::shared_ptr<const Locale> locale_;
  std::vector<HostCall> calls_;
  std::vector<RecordedMessage> messages_;
  int beeps_ = 0;
  int16_t pointer_ = kPointerDefault;
  Date now_ = MakeDate(DateParts{2001, 7, 3, 10, 20, 30});
  double steady_ = 1000;
  double screen_width_ = 800, screen_height_ = 600;
  std::map<WindowHandle, Rect> windows_;
  std::set<std::string> failing_;
  int64_t next_handle_ = 100;
  std::map<DeviceContext, GdiObject> live_contexts_;  // context -> selected brush
  std::set<GdiObject> live_brushes_;
  bool released_unknown_ = false;
  std::map<std::string, std::map<std::string, Text>> settings_;  // app|section -> key -> value
  std::map<std::string, std::map<std::string, Text>> profiles_;  // file|section -> key -> value
  RecordedError recorded_error_;
};

}  // namespace wendro

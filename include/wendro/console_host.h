// ConsoleHost: the host of programs without a user interface.
//
// Messages go to standard error as "caption: text" lines and return at once
// as if dismissed with OK; the clocks are the system's; the recorded error
// state is kept per thread. The screen, its windows and the drawing calls
// are those of a RasterScreen of the default size, which the program may
// register windows on and save as a PNG image. Every member may be called
// from several threads at once.
#pragma once

#include <atomic>
#include <mutex>

#include "wendro/host.h"
#include "wendro/raster_screen.h"

namespace wendro {

class ConsoleHost : public Host {
 public:
  explicit ConsoleHost(std::shared_ptr<const Locale> locale = nullptr);

  std::shared_ptr<const Locale> GetLocale() const override { return locale_; }

  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override;
  void ProcessEvents() override {}
  void Beep() override;
  void SetMousePointer(int16_t pointer) override { pointer_ = pointer; }
  int16_t GetMousePointer() const override { return pointer_; }

  double ScreenWidth() const override;
  double ScreenHeight() const override;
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

  RecordedError GetRecordedError() const override;
  void SetRecordedError(RecordedError error) override;

  // The screen that the drawing services draw on.
  RasterScreen& Screen() { return screen_; }
  const RasterScreen& Screen() const { return screen_; }

 protected:
  // Writes one line to standard error under the host's lock.
  void WriteLine(const std::string& line);

 private:
  std::shared_ptr<const Locale> locale_;
  std::mutex output_mutex_;
  std::atomic<int16_t> pointer_{kPointerDefault};
  RasterScreen screen_;
};

}  // namespace wendro

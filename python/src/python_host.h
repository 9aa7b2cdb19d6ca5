// PythonHost: the platform services of a Python object.
//
// wendro.set_host(obj) makes the objects created afterwards use a
// PythonHost over obj. Each Host service calls the method of obj named after
// it, and goes on to the fallback host (the console host) when obj has no
// such method, as a service that is not mapped to a method here does:
//
//   message(text, icon, buttons, caption) -> button (None: OK)
//   process_events()   beep()   mouse_pointer(value)   sleep(seconds)
//   screen_width() / screen_height()                    -> float
//   get_window_rect(window)          -> (left, top, right, bottom) or None
//   get_dc(window) -> int   release_dc(window, dc)      -> success
//   create_solid_brush(colour) -> int   select_object(dc, obj) -> int
//   rectangle(dc, left, top, right, bottom)  delete_object(obj) -> success
//   clock() -> datetime (local)   steady_clock() -> float seconds
//   get_setting(app, section, key) -> str or None
//   save_setting(app, section, key, value) / delete_setting(app, section)
//   get_private_profile_string(section, key, file) -> str, None (no such
//       key) or False (the file cannot be read)
//   write_private_profile_string(section, key, value, file)
//   write_private_profile_section(section, data, file)       -> success
//   get_recorded_error() -> (number, description) or None
//   set_recorded_error(number, description)
//   locale: an attribute, the ICU name of the locale ("en_US")
//
// "success" is any true value; None counts as success, so a method that
// returns nothing did its work. Where a service has a failure result (the
// drawing, settings and INI requests), an exception in the method is
// reported to sys.unraisablehook and gives that failure; the other
// services pass the exception on to the caller. The mouse pointer reads back as the last
// value given to mouse_pointer().
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <optional>

#include "owned_object.h"
#include "wendro/forwarding_host.h"

namespace wendro::python {

namespace py = pybind11;

class PythonHost final : public ForwardingHost {
 public:
  // Reads obj.locale (when obj has one) at once; fails with ValueError for a
  // name that ICU does not know.
  PythonHost(py::object target, std::shared_ptr<Host> fallback);

  std::shared_ptr<const Locale> GetLocale() const override { return locale_; }

  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override;
  void ProcessEvents() override;
  void Beep() override;
  void SetMousePointer(int16_t pointer) override;
  int16_t GetMousePointer() const override;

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

 private:
  // The host object's method of that name, or nothing.
  std::optional<py::object> Method(const char* name) const;
  // Serves a request: calls the host object's method `name` with the
  // arguments and converts its answer, or asks the fallback host when the
  // object has no such method.
  template <class Convert, class Fallback, class... Args>
  auto Serve(const char* name, Convert convert, Fallback fallback, const Args&... args) const;
  // Serves a request that reports failure in its result. An exception of
  // the host object's method is that failure, and goes to
  // sys.unraisablehook as an exception Python could not raise: the library
  // makes such requests where nothing may throw (releasing drawing
  // resources on its way out of a failed call).
  template <class Result, class Convert, class Fallback, class... Args>
  Result ServeOrFail(const char* name, Result failure, Convert convert, Fallback fallback,
                     const Args&... args) const;

  OwnedObject target_;
  std::shared_ptr<const Locale> locale_;
  int16_t pointer_ = kPointerDefault;
};

}  // namespace wendro::python

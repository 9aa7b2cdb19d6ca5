// ForwardingHost: a Host that hands every service to another host.
//
// A host that changes some services of another one derives from this and
// overrides only those: the run host of a job (how messages are shown,
// which clock it reads), the recording host of the tests, the host of a
// Python object (its methods, where it has them). The rest of the interface
// reaches the inner host unchanged, so a service added to Host is declared
// there, implemented by the console host (where every chain of forwarding
// hosts ends) and forwarded here once; each forwarding host passes it on
// until it is changed there.
#pragma once

#include <memory>
#include <utility>

#include "wendro/host.h"

namespace wendro {

class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(std::shared_ptr<Host> inner) : inner_(std::move(inner)) {}

  std::shared_ptr<const Locale> GetLocale() const override { return inner_->GetLocale(); }

  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override {
    return inner_->ShowMessage(text, style, caption);
  }
  void ProcessEvents() override { inner_->ProcessEvents(); }
  void Beep() override { inner_->Beep(); }
  void SetMousePointer(int16_t pointer) override { inner_->SetMousePointer(pointer); }
  int16_t GetMousePointer() const override { return inner_->GetMousePointer(); }

  double ScreenWidth() const override { return inner_->ScreenWidth(); }
  double ScreenHeight() const override { return inner_->ScreenHeight(); }
  bool GetWindowRect(WindowHandle window, Rect& rect) override {
    return inner_->GetWindowRect(window, rect);
  }
  DeviceContext GetDC(WindowHandle window) override { return inner_->GetDC(window); }
  bool ReleaseDC(WindowHandle window, DeviceContext dc) override {
    return inner_->ReleaseDC(window, dc);
  }
  GdiObject CreateSolidBrush(int32_t colour) override { return inner_->CreateSolidBrush(colour); }
  GdiObject SelectObject(DeviceContext dc, GdiObject object) override {
    return inner_->SelectObject(dc, object);
  }
  bool Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                 int32_t bottom) override {
    return inner_->Rectangle(dc, left, top, right, bottom);
  }
  bool DeleteObject(GdiObject object) override { return inner_->DeleteObject(object); }

  Date Now() override { return inner_->Now(); }
  double SteadySeconds() override { return inner_->SteadySeconds(); }
  void Sleep(double seconds) override { inner_->Sleep(seconds); }

  std::optional<Text> GetSetting(const Text& application, const Text& section,
                                 const Text& key) override {
    return inner_->GetSetting(application, section, key);
  }
  bool SaveSetting(const Text& application, const Text& section, const Text& key,
                   const Text& value) override {
    return inner_->SaveSetting(application, section, key, value);
  }
  bool DeleteSetting(const Text& application, const Text& section) override {
    return inner_->DeleteSetting(application, section);
  }

  ProfileRead GetPrivateProfileString(const Text& section, const Text& key,
                                      const Text& file) override {
    return inner_->GetPrivateProfileString(section, key, file);
  }
  bool WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                 const Text& file) override {
    return inner_->WritePrivateProfileString(section, key, value, file);
  }
  bool WritePrivateProfileSection(const Text& section, const Text& data,
                                  const Text& file) override {
    return inner_->WritePrivateProfileSection(section, data, file);
  }

  RecordedError GetRecordedError() const override { return inner_->GetRecordedError(); }
  void SetRecordedError(RecordedError error) override {
    inner_->SetRecordedError(std::move(error));
  }

 private:
  std::shared_ptr<Host> inner_;
};

}  // namespace wendro

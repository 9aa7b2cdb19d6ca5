// RunHost: the host of one generator run of the command.
//
// The engine shows its messages as modal message boxes; on a console a
// message becomes a record of where the run was when it was shown (the
// generator's CursorPos at that moment, as a line and column of the
// template) and returns at once as if dismissed with OK. The records are
// kept with the run and written out when its turn comes, so that the output
// of parallel runs reads in selection order. The clock is the console's,
// or the fixed instant of SOURCE_DATE_EPOCH.
//
// Everything else goes to one console host that all runs share (it is made
// for that): a run host is small, so making one per object costs nothing.
#pragma once

#include <optional>
#include <vector>

#include "cli/script_lines.h"
#include "wendro/generator.h"
#include "wendro/host.h"

namespace wendro::cli {

struct ShownMessage {
  int32_t position = 0;  // the generator's CursorPos
  LineColumn where;
  Text caption;
  int32_t style = 0;
  Text text;
};

class RunHost final : public Host {
 public:
  RunHost(std::shared_ptr<Host> shared, const ScriptLines& lines, std::optional<Date> fixed_now)
      : shared_(std::move(shared)), lines_(lines), fixed_now_(fixed_now) {}

  // The generator whose position the messages take. It must outlive every
  // message it shows (it does: it shows them from inside Generate).
  void Attach(const CWendro* generator) { generator_ = generator; }
  std::vector<ShownMessage> TakeMessages() { return std::move(messages_); }

  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override;
  Date Now() override;

  std::shared_ptr<const Locale> GetLocale() const override { return shared_->GetLocale(); }
  void ProcessEvents() override { shared_->ProcessEvents(); }
  void Beep() override { shared_->Beep(); }
  void SetMousePointer(int16_t pointer) override { shared_->SetMousePointer(pointer); }
  int16_t GetMousePointer() const override { return shared_->GetMousePointer(); }
  double ScreenWidth() const override { return shared_->ScreenWidth(); }
  double ScreenHeight() const override { return shared_->ScreenHeight(); }
  bool GetWindowRect(WindowHandle window, Rect& rect) override {
    return shared_->GetWindowRect(window, rect);
  }
  DeviceContext GetDC(WindowHandle window) override { return shared_->GetDC(window); }
  bool ReleaseDC(WindowHandle window, DeviceContext dc) override {
    return shared_->ReleaseDC(window, dc);
  }
  GdiObject CreateSolidBrush(int32_t colour) override { return shared_->CreateSolidBrush(colour); }
  GdiObject SelectObject(DeviceContext dc, GdiObject object) override {
    return shared_->SelectObject(dc, object);
  }
  bool Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                 int32_t bottom) override {
    return shared_->Rectangle(dc, left, top, right, bottom);
  }
  bool DeleteObject(GdiObject object) override { return shared_->DeleteObject(object); }
  double SteadySeconds() override { return shared_->SteadySeconds(); }
  void Sleep(double seconds) override { shared_->Sleep(seconds); }
  std::optional<Text> GetSetting(const Text& application, const Text& section,
                                 const Text& key) override {
    return shared_->GetSetting(application, section, key);
  }
  bool SaveSetting(const Text& application, const Text& section, const Text& key,
                   const Text& value) override {
    return shared_->SaveSetting(application, section, key, value);
  }
  bool DeleteSetting(const Text& application, const Text& section) override {
    return shared_->DeleteSetting(application, section);
  }
  ProfileRead GetPrivateProfileString(const Text& section, const Text& key,
                                      const Text& file) override {
    return shared_->GetPrivateProfileString(section, key, file);
  }
  bool WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                 const Text& file) override {
    return shared_->WritePrivateProfileString(section, key, value, file);
  }
  bool WritePrivateProfileSection(const Text& section, const Text& data,
                                  const Text& file) override {
    return shared_->WritePrivateProfileSection(section, data, file);
  }
  RecordedError GetRecordedError() const override { return shared_->GetRecordedError(); }
  void SetRecordedError(RecordedError error) override {
    shared_->SetRecordedError(std::move(error));
  }

 private:
  std::shared_ptr<Host> shared_;
  const ScriptLines& lines_;
  std::optional<Date> fixed_now_;
  const CWendro* generator_ = nullptr;
  std::vector<ShownMessage> messages_;
};

}  // namespace wendro::cli

// ConsoleHost. The screen and drawing services are those of its raster
// screen (raster_screen.h). The settings store and the
// INI profile files are the file-backed ones of settings_store.h and
// ini_profile.h.
#include "wendro/console_host.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "core/tm_date.h"
#include "platform/ini_profile.h"
#include "platform/settings_store.h"
#include "wendro/error.h"
#include "wendro/locale.h"

namespace wendro {

// Serves the host's calls for a program run from a console. Messages and beeps go to standard
// error under output_mutex_, window and drawing calls pass to screen_, and settings and profile
// calls go to files. Host::Default hands out one shared instance of it. The locale chosen here
// must be non-null, since the profile calls dereference it without a check; a null argument is
// therefore replaced by the environment's locale.
ConsoleHost::ConsoleHost(std::shared_ptr<const Locale> locale)
    : locale_(locale ? std::move(locale) : Locale::FromEnvironment()) {}

// The first call builds the host, and C++ makes that initialisation happen once even when threads
// race for it. Later calls copy the same pointer.
std::shared_ptr<Host> Host::Default() {
  static const std::shared_ptr<Host> host = std::make_shared<ConsoleHost>();
  return host;
}

// Holds the lock over the text and its newline, so lines from different threads do not mix. The
// mutex is not recursive: calling this with output_mutex_ already held would deadlock.
void ConsoleHost::WriteLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(output_mutex_);
  std::cerr << line << '\n' << std::flush;
}

// Does not wait for an answer: it prints "caption: text", ignores the unnamed integer argument and
// reports kResultOk. The locking is left to WriteLine.
int32_t ConsoleHost::ShowMessage(const Text& text, int32_t, const Text& caption) {
  WriteLine(ToUtf8(caption) + ": " + ToUtf8(text));
  return kResultOk;
}

void ConsoleHost::Beep() {
  std::lock_guard<std::mutex> lock(output_mutex_);
  std::cerr << '\a' << std::flush;
}

double ConsoleHost::ScreenWidth() const {
  return screen_.Width();
}
double ConsoleHost::ScreenHeight() const {
  return screen_.Height();
}
bool ConsoleHost::GetWindowRect(WindowHandle window, Rect& rect) {
  return screen_.GetWindowRect(window, rect);
}
DeviceContext ConsoleHost::GetDC(WindowHandle window) {
  return screen_.GetDC(window);
}
bool ConsoleHost::ReleaseDC(WindowHandle window, DeviceContext dc) {
  return screen_.ReleaseDC(window, dc);
}
GdiObject ConsoleHost::CreateSolidBrush(int32_t colour) {
  return screen_.CreateSolidBrush(colour);
}
GdiObject ConsoleHost::SelectObject(DeviceContext dc, GdiObject object) {
  return screen_.SelectObject(dc, object);
}
bool ConsoleHost::Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
  return screen_.Rectangle(dc, left, top, right, bottom);
}
bool ConsoleHost::DeleteObject(GdiObject object) {
  return screen_.DeleteObject(object);
}

Date ConsoleHost::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own structure, so concurrent calls do not share the static
  // buffer that localtime uses.
  localtime_r(&now, &local);
  return DateFromTm(local);
}

// The steady clock's starting point is unspecified, so a single reading means nothing; subtract
// two to get elapsed seconds. Changes to the wall clock do not disturb it.
double ConsoleHost::SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Zero or a negative number of seconds returns without waiting.
void ConsoleHost::Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The store folder is looked up on every call, so that a change of
// XDG_CONFIG_HOME or HOME is followed.
std::optional<Text> ConsoleHost::GetSetting(const Text& application, const Text& section,
                                            const Text& key) {
  std::optional<std::string> folder = SettingsStore::DefaultFolder();
  // Having no store folder reads as having no such setting, not as an error.
  if (!folder) return std::nullopt;
  return SettingsStore(*folder).Get(application, section, key);
}

// Failure shows in two ways: false when there is no folder or the store does not save, and an
// AutomationError when the application name is refused. Callers must be ready for both.
bool ConsoleHost::SaveSetting(const Text& application, const Text& section, const Text& key,
                              const Text& value) {
  std::optional<std::string> folder = SettingsStore::DefaultFolder();
  if (!folder) return false;
  SettingsStore store(*folder);
  // Said here, where it is known: the caller would otherwise blame the folder.
  if (std::optional<std::string> problem = store.NameProblem(application)) {
    throw AutomationError(ErrorNumber::PathFileAccess,
                          u"Path/File access error: " + FromUtf8(*problem));
  }
  return store.Save(application, section, key, value);
}

bool ConsoleHost::DeleteSetting(const Text& application, const Text& section) {
  std::optional<std::string> folder = SettingsStore::DefaultFolder();
  // The && keeps the empty folder from being dereferenced; without a folder the result is false.
  return folder && SettingsStore(*folder).Delete(application, section);
}

Host::ProfileRead ConsoleHost::GetPrivateProfileString(const Text& section, const Text& key,
                                                       const Text& file) {
  return ReadProfileString(*locale_, section, key, file);
}

bool ConsoleHost::WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                            const Text& file) {
  return WriteProfileString(*locale_, section, key, value, file);
}

bool ConsoleHost::WritePrivateProfileSection(const Text& section, const Text& data,
                                             const Text& file) {
  return WriteProfileSection(*locale_, section, data, file);
}

namespace {
// One value per thread, so no lock is needed and one thread does not see another's error. It is
// not a member: all ConsoleHost objects used on a thread share it.
thread_local RecordedError recorded_error;
}

RecordedError ConsoleHost::GetRecordedError() const {
  return recorded_error;
}
void ConsoleHost::SetRecordedError(RecordedError error) {
  recorded_error = std::move(error);
}

}  // namespace wendro

// Host: the platform services that the library's objects use.
//
// Everything an object needs from its surroundings goes through the Host it
// was created with: modal messages, the processing of pending user-interface
// events, the beep and the mouse pointer, the screen and window drawing
// calls, the clocks, the per-user settings store, the INI profile calls and
// the recorded error state. A command-line program, a test and a GUI
// application each provide their own; Host::Default() is the console host,
// which writes messages to standard error and is safe to share between
// threads.
//
// Storage calls report failure in their result and hand back whole values:
// no fixed-size buffer crosses this interface.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

class Locale;

// Message box styles: one button code plus one icon code.
enum MessageStyle : int32_t {
  kOkOnly = 0,
  kIconCritical = 16,
  kIconQuestion = 32,
  kIconExclamation = 48,
  kIconInformation = 64,
};
// What a message box returns when dismissed with its OK button.
constexpr int32_t kResultOk = 1;

// Mouse pointer values of the object model.
constexpr int16_t kPointerDefault = 0;
constexpr int16_t kPointerHourglass = 11;

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Handles of window and drawing resources. 0 is no resource.
using WindowHandle = int32_t;
using DeviceContext = int64_t;
using GdiObject = int64_t;

// The error recorded for the calling thread: number 0 means none.
struct RecordedError {
  int32_t number = 0;
  Text description;
};

class Host {
 public:
  virtual ~Host() = default;

  // The console host: messages to standard error, real clocks, the file
  // backed settings store and INI files. One shared instance.
  static std::shared_ptr<Host> Default();

  // The locale the objects of this host format and read with.
  virtual std::shared_ptr<const Locale> GetLocale() const = 0;

  // --- user interface -----------------------------------------------------
  // Shows a modal message and returns the button chosen (kResultOk).
  virtual int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) = 0;
  // Lets the host process its pending user-interface events.
  virtual void ProcessEvents() = 0;
  virtual void Beep() = 0;
  virtual void SetMousePointer(int16_t pointer) = 0;
  virtual int16_t GetMousePointer() const = 0;

  // --- screen and drawing -------------------------------------------------
  // Screen size in the units of the host's forms.
  virtual double ScreenWidth() const = 0;
  virtual double ScreenHeight() const = 0;
  // The rectangle of a window in screen coordinates; false (and the
  // rectangle unchanged) for a handle that is no window.
  virtual bool GetWindowRect(WindowHandle window, Rect& rect) = 0;
  // Device context of a window; 0 is the whole screen. Returns 0 on failure.
  virtual DeviceContext GetDC(WindowHandle window) = 0;
  virtual bool ReleaseDC(WindowHandle window, DeviceContext dc) = 0;
  // A solid brush of a 24-bit colour (red in the low byte); 0 on failure.
  virtual GdiObject CreateSolidBrush(int32_t colour) = 0;
  // Selects an object into a context and returns the one it replaces.
  virtual GdiObject SelectObject(DeviceContext dc, GdiObject object) = 0;
  // Draws a rectangle outlined with the context's pen, filled with its brush.
  virtual bool Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                         int32_t bottom) = 0;
  virtual bool DeleteObject(GdiObject object) = 0;

  // --- clocks -------------------------------------------------------------
  // Local date and time.
  virtual Date Now() = 0;
  // Seconds of a clock that never goes back.
  virtual double SteadySeconds() = 0;
  // Sleeps briefly; a test host advances its clocks instead.
  virtual void Sleep(double seconds) = 0;

  // --- per-user settings store ---------------------------------------------
  // The value of a key, or nothing when it is missing.
  virtual std::optional<Text> GetSetting(const Text& application, const Text& section,
                                         const Text& key) = 0;
  // Saves a value, creating the application and section as needed; false
  // when it could not be saved. A host that knows a more precise reason
  // (a name the store cannot hold) may throw AutomationError saying it.
  virtual bool SaveSetting(const Text& application, const Text& section, const Text& key,
                           const Text& value) = 0;
  // Deletes a section and its keys; false when nothing could be deleted.
  virtual bool DeleteSetting(const Text& application, const Text& section) = 0;

  // --- INI profile files ----------------------------------------------------
  // Section, key and value travel as text; the INI layer converts them to the
  // locale's single-byte code page for the file. The file name goes to the
  // file system as given.
  struct ProfileRead {
    bool ok = false;            // the file could be read (a missing file reads as empty)
    std::optional<Text> value;  // nothing when the key is missing
  };
  virtual ProfileRead GetPrivateProfileString(const Text& section, const Text& key,
                                              const Text& file) = 0;
  virtual bool WritePrivateProfileString(const Text& section, const Text& key, const Text& value,
                                         const Text& file) = 0;
  // Replaces a section's lines with the entries of data (separated by NUL).
  virtual bool WritePrivateProfileSection(const Text& section, const Text& data,
                                          const Text& file) = 0;

  // --- recorded error state ---------------------------------------------------
  virtual RecordedError GetRecordedError() const = 0;
  virtual void SetRecordedError(RecordedError error) = 0;
};

}  // namespace wendro

// RecordingHost: every service records its call first, then answers from
// the test's script or from its in-memory state.
#include "wendro/recording_host.h"

#include "wendro/locale.h"

namespace wendro {
namespace {

// Stock brush that a new context has selected.
constexpr GdiObject kStockBrush = 1;

// Only the ASCII letters A to Z are lowered. The bytes of other characters are 0x80 or above in
// UTF-8 and fall outside the range, so "É" and "é" stay two different names.
std::string Fold(const Text& t) {
  std::string s = ToUtf8(t);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return s;
}

// Empty and Null get markers of their own because they have no text to show. Other values are
// formatted with the default locale, whatever locale the host was given.
std::string Describe(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Text:
      return ToUtf8(v.AsText());
    case ValueKind::Empty:
      return "<empty>";
    case ValueKind::Null:
      return "<null>";
    default:
      return ToUtf8(GeneralText(v, *Locale::Default()));
  }
}

}  // namespace

// A call without arguments gives "Beep()"; further arguments are separated by ", ".
std::string HostCall::ToString() const {
  std::string s = name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    s += Describe(args[i]);
  }
  return s + ")";
}

// A null locale falls back to the default one, so locale_ is taken from the caller only when there
// is something to take.
RecordingHost::RecordingHost(std::shared_ptr<const Locale> locale)
    : ForwardingHost(Host::Default()), locale_(locale ? std::move(locale) : Locale::Default()) {}

// Services call this before doing their work, so on_call can still change state that the answer
// depends on. The callback gets a reference to the entry inside calls_, which ClearRecord ends;
// copy what must outlast it.
void RecordingHost::Record(std::string name, std::vector<Value> args) {
  calls_.push_back(HostCall{std::move(name), std::move(args)});
  if (on_call) on_call(calls_.back());
}

std::vector<HostCall> RecordingHost::CallsNamed(const std::string& name) const {
  std::vector<HostCall> out;
  for (const HostCall& c : calls_) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

std::vector<Text> RecordingHost::MessageTexts() const {
  std::vector<Text> out;
  for (const RecordedMessage& m : messages_) out.push_back(m.text);
  return out;
}

// Only the log is emptied. Clocks, settings, profiles, live handles and released_unknown_ keep
// their state, so DrawingBalanced still judges drawing done before the clear.
void RecordingHost::ClearRecord() {
  calls_.clear();
  messages_.clear();
  beeps_ = 0;
}

// The serial date counts days, so 43200 seconds add 0.5. A negative step sets the date back but
// leaves the steady clock where it is, as that one must not run backwards.
void RecordingHost::AdvanceClocks(double seconds) {
  now_.serial += seconds / 86400.0;
  if (seconds > 0) steady_ += seconds;
}

// The separator keeps the pairs apart: without it ("ab", "c") and ("a", "bc") would share one key.
std::string RecordingHost::Key(const Text& a, const Text& b) {
  return Fold(a) + '\x1f' + Fold(b);
}

int32_t RecordingHost::ShowMessage(const Text& text, int32_t style, const Text& caption) {
  Record("ShowMessage", {text, style, caption});
  messages_.push_back(RecordedMessage{text, style, caption});
  if (on_message) return on_message(messages_.back());
  return kResultOk;
}

void RecordingHost::ProcessEvents() {
  Record("ProcessEvents");
  if (on_process_events) on_process_events();
}

void RecordingHost::Beep() {
  Record("Beep");
  ++beeps_;
}

void RecordingHost::SetMousePointer(int16_t pointer) {
  Record("SetMousePointer", {pointer});
  pointer_ = pointer;
}

bool RecordingHost::GetWindowRect(WindowHandle window, Rect& rect) {
  Record("GetWindowRect", {window});
  auto it = windows_.find(window);
  // On failure rect keeps what the caller had in it. Failing is not asked when the window is
  // unknown.
  if (it == windows_.end() || Failing("GetWindowRect")) return false;
  rect = it->second;
  return true;
}

DeviceContext RecordingHost::GetDC(WindowHandle window) {
  Record("GetDC", {window});
  if (Failing("GetDC")) return 0;
  // Contexts and brushes draw their handles from the same counter, so a context and a brush don't
  // get the same number.
  DeviceContext dc = next_handle_++;
  live_contexts_[dc] = kStockBrush;
  return dc;
}

bool RecordingHost::ReleaseDC(WindowHandle window, DeviceContext dc) {
  Record("ReleaseDC", {window, static_cast<int32_t>(dc)});
  // Erasing the context also drops its selection, so a brush that was selected in it can be
  // deleted afterwards.
  if (live_contexts_.erase(dc) == 0) {
    released_unknown_ = true;
    return false;
  }
  return true;
}

GdiObject RecordingHost::CreateSolidBrush(int32_t colour) {
  Record("CreateSolidBrush", {colour});
  if (Failing("CreateSolidBrush")) return 0;
  GdiObject brush = next_handle_++;
  live_brushes_.insert(brush);
  return brush;
}

// The returned object is what the caller must select again before deleting its own. With a new
// context, selecting brush 100 returns 1; selecting 1 again returns 100, and DeleteObject then
// accepts 100.
GdiObject RecordingHost::SelectObject(DeviceContext dc, GdiObject object) {
  Record("SelectObject", {static_cast<int32_t>(dc), static_cast<int32_t>(object)});
  auto it = live_contexts_.find(dc);
  if (it == live_contexts_.end()) return 0;
  GdiObject previous = it->second;
  it->second = object;
  return previous;
}

bool RecordingHost::Rectangle(DeviceContext dc, int32_t left, int32_t top, int32_t right,
                              int32_t bottom) {
  Record("Rectangle", {static_cast<int32_t>(dc), left, top, right, bottom});
  return live_contexts_.count(dc) > 0 && !Failing("Rectangle");
}

bool RecordingHost::DeleteObject(GdiObject object) {
  Record("DeleteObject", {static_cast<int32_t>(object)});
  for (const auto& [dc, selected] : live_contexts_) {
    // This refusal does not set released_unknown_, but the brush stays live, so DrawingBalanced is
    // false until a later delete succeeds.
    if (selected == object) return false;  // still selected: cannot be deleted
  }
  if (live_brushes_.erase(object) == 0) {
    released_unknown_ = true;
    return false;
  }
  return true;
}

// One release of an unknown handle keeps this false even when everything else has been released.
bool RecordingHost::DrawingBalanced() const {
  return live_contexts_.empty() && live_brushes_.empty() && !released_unknown_;
}

Date RecordingHost::Now() {
  Record("Now");
  return now_;
}

double RecordingHost::SteadySeconds() {
  Record("SteadySeconds");
  return steady_;
}

void RecordingHost::Sleep(double seconds) {
  Record("Sleep", {seconds});
  // No real time passes; a test sees the wait only as a jump of both clocks.
  AdvanceClocks(seconds);
}

std::optional<Text> RecordingHost::GetSetting(const Text& application, const Text& section,
                                              const Text& key) {
  Record("GetSetting", {application, section, key});
  // Lookup uses find and not [], which would create an empty section that DeleteSetting would then
  // report as deleted.
  auto s = settings_.find(Key(application, section));
  if (s == settings_.end()) return std::nullopt;
  auto k = s->second.find(Fold(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

bool RecordingHost::SaveSetting(const Text& application, const Text& section, const Text& key,
                                const Text& value) {
  Record("SaveSetting", {application, section, key, value});
  if (Failing("SaveSetting")) return false;
  settings_[Key(application, section)][Fold(key)] = value;
  return true;
}

bool RecordingHost::DeleteSetting(const Text& application, const Text& section) {
  Record("DeleteSetting", {application, section});
  if (Failing("DeleteSetting")) return false;
  return settings_.erase(Key(application, section)) > 0;
}

Host::ProfileRead RecordingHost::GetPrivateProfileString(const Text& section, const Text& key,
                                                         const Text& file) {
  Record("GetPrivateProfileString", {section, key, file});
  ProfileRead read;
  // A failed read and a missing key are told apart: a missing key leaves ok true and value unset.
  read.ok = !Failing("GetPrivateProfileString");
  auto s = profiles_.find(Key(file, section));
  if (read.ok && s != profiles_.end()) {
    auto k = s->second.find(Fold(key));
    if (k != s->second.end()) read.value = k->second;
  }
  return read;
}

bool RecordingHost::WritePrivateProfileString(const Text& section, const Text& key,
                                              const Text& value, const Text& file) {
  Record("WritePrivateProfileString", {section, key, value, file});
  if (Failing("WritePrivateProfileString")) return false;
  profiles_[Key(file, section)][Fold(key)] = value;
  return true;
}

bool RecordingHost::WritePrivateProfileSection(const Text& section, const Text& data,
                                               const Text& file) {
  Record("WritePrivateProfileSection", {section, data, file});
  if (Failing("WritePrivateProfileSection")) return false;
  auto& entries = profiles_[Key(file, section)];
  // The new data replaces the whole section, so keys that it does not name are gone.
  entries.clear();
  std::size_t start = 0;
  // Entries are separated by NUL, and the last one may lack it. "a=1\0b=2" has 7 units: the first
  // pass takes 0 to 3, the second takes 4 to 7 and sets start to 8, which ends the loop.
  while (start < data.size()) {
    std::size_t end = data.find(u'\0', start);
    if (end == Text::npos) end = data.size();
    Text entry = data.substr(start, end - start);
    std::size_t eq = entry.find(u'=');
    // The first "=" divides, so "a=b=c" stores "b=c" under "a". Entries without "=" are dropped,
    // and of two equal keys the later one wins.
    if (eq != Text::npos) entries[Fold(entry.substr(0, eq))] = entry.substr(eq + 1);
    start = end + 1;
  }
  return true;
}

}  // namespace wendro

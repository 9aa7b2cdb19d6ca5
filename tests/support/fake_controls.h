// Fake forms and controls for the tests of the helper class.
//
// Each fake is a DynamicObject that carries the members of the host control
// it stands for (a text box, a masked edit box, a combo box, a form) and
// reports every member access, in order, to a CallLog shared by the fakes of
// one test, as one line each:
//
//   "txtName.Text"             property get
//   "cboCity.List(1)"          indexed get
//   "txtName.SelStart = 0"     property let
//   "txtName.SetFocus()"       method call, with its arguments
//
// A test may also route a RecordingHost's calls into the same log
// ("SetMousePointer(11)"), so the order of host services and control members
// shows as one list. An access to a member the fake lacks is logged and then
// fails with 438, as a real control would.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wendro/dynamic_object.h"
#include "wendro/recording_host.h"

namespace wendro::fakes {

class CallLog : public std::enable_shared_from_this<CallLog> {
 public:
  static std::shared_ptr<CallLog> create() { return std::make_shared<CallLog>(); }

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines of one object ("txtName." prefix) or of one host service.
  std::vector<std::string> LinesStartingWith(std::string_view prefix) const;
  void Clear() { lines_.clear(); }
  // Logs every call the host records from now on, while the log lives.
  void Follow(RecordingHost& host);

 private:
  std::vector<std::string> lines_;
};

// One recorded member access of a fake, with its arguments as given.
struct MemberAccess {
  Text member;
  InvokeKind kind;
  std::vector<Value> args;
};

class FakeControl : public DynamicObject {
 public:
  FakeControl(Text class_name, std::string name, std::shared_ptr<CallLog> log);

  const std::string& Name() const { return name_; }
  // Every access in order, and the calls of one method.
  const std::vector<MemberAccess>& Accesses() const { return accesses_; }
  std::vector<MemberAccess> CallsOf(TextView method) const;
  int FocusCount() const { return focus_count_; }

  // A SetFocus method that counts the calls.
  void AddSetFocus();

 private:
  void Observe(TextView member, InvokeKind kind, std::span<const Value> args);

  std::string name_;
  std::shared_ptr<CallLog> log_;
  std::vector<MemberAccess> accesses_;
  int focus_count_ = 0;
};

using FakeRef = std::shared_ptr<FakeControl>;

// Text, SelStart, SelLength, Visible, Enabled and SetFocus; like every
// control below, also Left, Top, Width and Height (0 at first).
FakeRef TextBox(std::string name, Text text, std::shared_ptr<CallLog> log = nullptr);
// A text box with FormattedText as well.
FakeRef MaskEditBox(std::string name, Text text, Text formatted_text,
                    std::shared_ptr<CallLog> log = nullptr);
// List(index) over the items (0-based; an index outside fails with 5),
// ListCount, ListIndex (-1 at first), Visible, Enabled and SetFocus.
FakeRef ComboBox(std::string name, std::vector<Text> items, std::shared_ptr<CallLog> log = nullptr);
// Width, Height, Left, Top, CurrentX, CurrentY, ForeColor, and the methods
// Line (options, x1, y1, x2, y2, colour) and Print (text), which only record.
FakeRef Form(std::string name, double width, double height, std::shared_ptr<CallLog> log = nullptr);

// A value array of the given controls, lower bound 0 unless told otherwise.
Value ControlList(const std::vector<FakeRef>& controls, int32_t lower = 0);

}  // namespace wendro::fakes

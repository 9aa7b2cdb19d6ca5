// Fake controls: stored properties for what the routines read and write,
// computed members where a control answers from its own state (a combo
// box's list), and an observer that logs each access before it runs.
#include "support/fake_controls.h"

namespace wendro::fakes {
namespace {

// A value as the recording host prints it; the kinds that have no text form
// by name.
std::string DescribeValue(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Object:
      return v.AsObject() ? "<" + ToUtf8(v.AsObject()->ClassName()) + ">" : "<Nothing>";
    case ValueKind::Array:
      return "<array>";
    case ValueKind::Error:
      return v.IsMissing() ? "<missing>" : "<error>";
    default: {
      // Borrows the host's own formatting by printing a call with no name and one argument, then
      // drops the parentheses: "(abc)" has 5 characters, and substr(1, 3) leaves "abc".
      std::string call = HostCall{"", {v}}.ToString();  // "(text)"
      return call.substr(1, call.size() - 2);
    }
  }
}

std::string ArgumentList(std::span<const Value> args) {
  std::string list = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) list += ", ";
    list += DescribeValue(args[i]);
  }
  return list + ")";
}

// Builds one log line. A plain read gives "txt.Text", a read with an index adds the arguments in
// parentheses, and a call has parentheses even when they are empty, as in "frm.Print()".
std::string Describe(const std::string& object, TextView member, InvokeKind kind,
                     std::span<const Value> args) {
  std::string line = object + "." + ToUtf8(member);
  switch (kind) {
    case InvokeKind::Get:
      if (!args.empty()) line += ArgumentList(args);
      return line;
    case InvokeKind::Let:
      // In an assignment the last argument is the new value and the ones before it are indexes, so
      // only those go between the parentheses.
      if (args.size() > 1) line += ArgumentList(args.first(args.size() - 1));
      return line + " = " + (args.empty() ? std::string() : DescribeValue(args.back()));
    case InvokeKind::Call:
      return line + ArgumentList(args);
  }
  return line;
}

// The position and size every control has, in the form's units.
void AddPlacement(FakeControl& c) {
  for (const char16_t* name : {u"Left", u"Top", u"Width", u"Height"}) c.SetProperty(name, 0.0);
}

void AddEditMembers(FakeControl& c, Text text) {
  AddPlacement(c);
  c.SetProperty(u"Text", std::move(text));
  c.SetProperty(u"SelStart", int32_t{0});
  c.SetProperty(u"SelLength", int32_t{0});
  c.SetProperty(u"Visible", true);
  c.SetProperty(u"Enabled", true);
  c.AddSetFocus();
}

}  // namespace

// Matches from the start of the line and minds case. A prefix that ends in the dot, such as
// "cboA.", keeps out the lines of a control named "cboAB".
std::vector<std::string> CallLog::LinesStartingWith(std::string_view prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : lines_) {
    if (line.starts_with(prefix)) out.push_back(line);
  }
  return out;
}

void CallLog::Follow(RecordingHost& host) {
  // The host gets a weak pointer, so its callback neither keeps the log alive nor touches a dead
  // one; calls made after the log is gone are dropped. The log must itself be held by a shared_ptr
  // for this to work. Assigning on_call replaces a handler set earlier.
  host.on_call = [log = weak_from_this()](const HostCall& call) {
    if (auto alive = log.lock()) alive->Add(call.ToString());
  };
}

// Controls given the same log write into one sequence, which lets a test check the order of
// accesses across them. Without a log the control gets one of its own, so log_ is never null.
FakeControl::FakeControl(Text class_name, std::string name, std::shared_ptr<CallLog> log)
    : DynamicObject(std::move(class_name)),
      name_(std::move(name)),
      log_(log ? std::move(log) : CallLog::create()) {
  SetObserver([this](TextView member, InvokeKind kind, std::span<const Value> args) {
    Observe(member, kind, args);
  });
}

// Keeps each access twice: as data for this control and as a text line in the log. The arguments
// are copied because the span refers to the caller's values. Since this runs before the member
// does, an access that then fails is recorded too.
void FakeControl::Observe(TextView member, InvokeKind kind, std::span<const Value> args) {
  accesses_.push_back(
      MemberAccess{Text(member), kind, std::vector<Value>(args.begin(), args.end())});
  log_->Add(Describe(name_, member, kind, args));
}

// Reads and assignments of the same name are left out, and the name is compared without regard to
// ASCII case. The result holds copies, so later accesses do not disturb it.
std::vector<MemberAccess> FakeControl::CallsOf(TextView method) const {
  std::vector<MemberAccess> out;
  for (const MemberAccess& a : accesses_) {
    if (a.kind == InvokeKind::Call && EqualsAsciiNoCase(a.member, method)) out.push_back(a);
  }
  return out;
}

void FakeControl::AddSetFocus() {
  DefineMethod(u"SetFocus", [this](std::span<Value>) {
    ++focus_count_;
    return Value();
  });
}

FakeRef TextBox(std::string name, Text text, std::shared_ptr<CallLog> log) {
  auto c = std::make_shared<FakeControl>(u"TextBox", std::move(name), std::move(log));
  AddEditMembers(*c, std::move(text));
  return c;
}

FakeRef MaskEditBox(std::string name, Text text, Text formatted_text,
                    std::shared_ptr<CallLog> log) {
  auto c = std::make_shared<FakeControl>(u"MaskEdBox", std::move(name), std::move(log));
  AddEditMembers(*c, std::move(text));
  c->SetProperty(u"FormattedText", std::move(formatted_text));
  return c;
}

FakeRef ComboBox(std::string name, std::vector<Text> items, std::shared_ptr<CallLog> log) {
  auto c = std::make_shared<FakeControl>(u"ComboBox", std::move(name), std::move(log));
  AddPlacement(*c);
  // Both computed members below capture this list, so List and ListCount agree and the items live
  // as long as either of them.
  auto list = std::make_shared<std::vector<Text>>(std::move(items));
  c->DefineProperty(
      u"List",
      [list](std::span<Value> args) -> Value {
        if (args.size() != 1) throw AutomationError(ErrorNumber::WrongArgumentCount);
        // An index may come as a 16-bit or a 32-bit integer, and each kind has its own accessor.
        int32_t i =
            args[0].Kind() == ValueKind::Integer16 ? args[0].AsInteger16() : args[0].AsInteger32();
        // With three items the indexes 0 to 2 are valid. The -1 that ListIndex starts with is
        // refused, so reading the selected item fails while nothing is selected.
        if (i < 0 || i >= static_cast<int32_t>(list->size())) {
          throw AutomationError(ErrorNumber::InvalidProcedureCall);
        }
        return Value((*list)[static_cast<std::size_t>(i)]);
      },
      nullptr);
  c->DefineProperty(
      u"ListCount", [list](std::span<Value>) { return Value(static_cast<int32_t>(list->size())); },
      nullptr);
  c->SetProperty(u"ListIndex", int32_t{-1});
  c->SetProperty(u"Visible", true);
  c->SetProperty(u"Enabled", true);
  c->AddSetFocus();
  return c;
}

FakeRef Form(std::string name, double width, double height, std::shared_ptr<CallLog> log) {
  auto c = std::make_shared<FakeControl>(u"Form", std::move(name), std::move(log));
  c->SetProperty(u"Width", width);
  c->SetProperty(u"Height", height);
  c->SetProperty(u"Left", 0.0);
  c->SetProperty(u"Top", 0.0);
  c->SetProperty(u"CurrentX", 0.0);
  c->SetProperty(u"CurrentY", 0.0);
  c->SetProperty(u"ForeColor", int32_t{0});
  // Draws nothing but insists on exactly six arguments, so a routine that passes another number
  // fails. The observer has already noted the arguments for the test, as it has for Print, which
  // takes any number.
  c->DefineMethod(u"Line", [](std::span<Value> args) {
    if (args.size() != 6) throw AutomationError(ErrorNumber::WrongArgumentCount);
    return Value();
  });
  c->DefineMethod(u"Print", [](std::span<Value>) { return Value(); });
  return c;
}

// Packs the controls into an array value whose first index is `lower`: with 1, the first control
// is element 1. The array refers to the same controls, so what a routine does to an element shows
// on the test's own reference.
Value ControlList(const std::vector<FakeRef>& controls, int32_t lower) {
  ValueArray array;
  array.lower = lower;
  for (const FakeRef& c : controls) array.items.emplace_back(ObjectRef(c));
  return Value(std::move(array));
}

}  // namespace wendro::fakes

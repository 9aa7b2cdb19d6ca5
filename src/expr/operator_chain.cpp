// Pass 3: the walk over an operator chain, the fold of its values, and the
// two ways of running them (at once, or through the recorded steps).
#include "expr/operator_chain.h"

#include <algorithm>

#include "expr/expression.h"
#include "expr/operators.h"
#include "expr/value_text.h"
#include "vars/operand_resolution.h"
#include "vars/variable_store.h"

namespace wendro {
namespace {

[[noreturn]] void OpenLiteral(std::size_t position) {
  throw AutomationError(ErrorNumber::InvalidProcedureCall,
                        u"Invalid procedure call or argument: the literal opened at position " +
                            PositionText(position) + u" has no closing '\"'");
}

// Walks the trimmed text, telling `sink` what it meets in order: a
// literal's inner text, an operand's trimmed text, an operator, or the
// position where the walk fails (a literal left open, a position beyond
// what the pass counts); nothing follows a failure.
template <class Sink>
void WalkOperatorChain(TextView text, Sink& sink) {
  const TextView t = TrimSpaces(text);
  const std::size_t n = t.size();
  constexpr std::size_t kNone = TextView::npos;
  std::size_t operand = kNone;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = t[i];
    if (c == u'"') {
      std::size_t q = t.find(u'"', i + 1);
      if (q == kNone) return sink.OpenLiteral(i + 1);
      if (q + 1 > kLastPosition) return sink.Overflow(q + 1);
      sink.Literal(t.substr(i + 1, q - i - 1));
      i = q;
      continue;
    }
    if (IsOperatorChar(c)) {
      if (operand != kNone) {
        sink.Operand(TrimSpaces(t.substr(operand, i - operand)));
        operand = kNone;
      }
      sink.Operator(c);
      continue;
    }
    if (operand == kNone && c != u' ') operand = i;
    if (i == n - 1) {
      sink.Operand(TrimSpaces(t.substr(operand)));
      break;
    }
  }
}

// The fold, strictly left to right. A run of '&' gives the texts of its
// operands joined: they are appended in place to `joined_`, which the
// result takes when another operator or the end comes, instead of copying
// the growing text at every join. Combine is done with the value it is
// given before anything can call out to the host (an unknown operator is
// reported without reading it), so the value may be a variable's, read in
// the store.
class ChainFold {
 public:
  explicit ChainFold(InterpreterState& state) : state_(state) {}

  void Operator(char16_t c) { op_ = c; }

  // Where folding an operand whose value is the text `t` and the '&'
  // after it leaves the fold, with `t` kept as the join's start.
  void BeginJoin(Text t) {
    joined_ = std::move(t);
    joining_ = true;
    op_ = u'&';
  }

  void Combine(const Value& v) {
    if (op_ == u'&') {
      if (!joining_) joined_ = TakeText(std::move(acc_));
      joining_ = true;
      AppendValueText(joined_, v, *state_.locale);
      op_ = 0;
      return;
    }
    Settle();
    if (op_ != 0) {
      acc_ = ApplyOperator(state_, acc_, TextView(&op_, 1), v);
      op_ = 0;
    } else {
      acc_ = v;
    }
  }

  Value Result() {
    Settle();
    return std::move(acc_);
  }

 private:
  Text TakeText(Value&& v) {
    return v.Kind() == ValueKind::Text ? std::move(v.AsText()) : ValueToText(v, *state_.locale);
  }

  void Settle() {
    if (!joining_) return;
    acc_ = Value(std::move(joined_));
    joined_ = Text();
    joining_ = false;
  }

  InterpreterState& state_;
  Value acc_;
  char16_t op_ = 0;
  Text joined_;
  bool joining_ = false;
};

// The plain way: each value is resolved and folded as the walk meets it.
struct DirectFold {
  InterpreterState& state;
  ChainFold fold{state};

  void Literal(TextView inner) { fold.Combine(Value(LiteralValue(inner))); }
  void Operand(TextView name) { fold.Combine(ResolveOperand(state, name)); }
  void Operator(char16_t c) { fold.Operator(c); }
  [[noreturn]] void OpenLiteral(std::size_t position) { wendro::OpenLiteral(position); }
  [[noreturn]] void Overflow(std::size_t position) { PositionOverflow(position); }
};

}  // namespace

Value ReduceOperatorChain(InterpreterState& state, TextView text) {
  DirectFold direct{state};
  WalkOperatorChain(text, direct);
  return direct.fold.Result();
}

// Keeps what the walk meets as steps, with what the text decides about
// each taken at once.
struct OperatorChain::Recorder {
  std::vector<Step>& steps;
  const Locale& locale;

  void Literal(TextView inner) {
    Text value = LiteralValue(inner);
    Step step{.kind = Step::Kind::kLiteral};
    SetNumber(step, value);
    step.value = Value(std::move(value));
    steps.push_back(std::move(step));
  }
  void Operand(TextView name) {
    const bool numeric = IsNumericText(name, locale);
    Step step{.kind = Step::Kind::kOperand,
              .numeric = numeric,
              .preset = FindPreset(name),
              .text = Text(name),
              .value = numeric ? Value(Text(name)) : Value()};
    if (numeric) SetNumber(step, name);
    steps.push_back(std::move(step));
  }

  static void SetNumber(Step& step, TextView text) {
    if (std::optional<double> number = PlainInteger(text)) {
      step.has_number = true;
      step.number = *number;
    }
  }
  void Operator(char16_t c) { steps.push_back({.kind = Step::Kind::kOperator, .op = c}); }
  void OpenLiteral(std::size_t position) {
    steps.push_back({.kind = Step::Kind::kOpenLiteral, .position = position});
  }
  void Overflow(std::size_t position) {
    steps.push_back({.kind = Step::Kind::kOverflow, .position = position});
  }
};

OperatorChain OperatorChain::Read(TextView text, const Locale& locale) {
  OperatorChain chain;
  Recorder recorder{chain.steps_, locale};
  WalkOperatorChain(text, recorder);
  chain.joins_only_ = chain.JoinsOnly();
  chain.one_operation_ = chain.OneOperation();
  chain.lone_value_ = chain.steps_.size() == 1 && chain.steps_[0].IsValue();
  if (chain.joins_only_ || chain.lone_value_) chain.ReadJoinParts();
  return chain;
}

void OperatorChain::ReadJoinParts() {
  Text texts;
  for (const Step& step : steps_) {
    if (!step.IsValue()) continue;
    // Literals and numeric texts hold texts.
    const TextView text = step.HoldsValue() ? TextView(step.value.AsText()) : TextView(step.text);
    parts_.push_back({.preset = step.preset,
                      .offset = static_cast<uint32_t>(texts.size()),
                      .length = static_cast<uint32_t>(text.size()),
                      .is_text = step.HoldsValue()});
    texts += text;
  }
  texts_ = std::make_unique_for_overwrite<char16_t[]>(texts.size());
  std::copy(texts.begin(), texts.end(), texts_.get());
  if (!lone_value_) {
    write_shape_ = WriteShape::kParts;
  } else {
    write_shape_ = parts_[0].is_text ? WriteShape::kLoneText : WriteShape::kLoneOperand;
  }
}

// A value, then one or more times: one or more '&' and a value. (Two values
// side by side keep the second only; a last '&' keeps the kind of the value
// before it.)
bool OperatorChain::JoinsOnly() const {
  if (steps_.empty() || !steps_[0].IsValue()) return false;
  bool after_operator = false;
  int joins = 0;
  for (std::size_t i = 1; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    if (step.kind == Step::Kind::kOperator && step.op == u'&') {
      after_operator = true;
    } else if (step.IsValue() && after_operator) {
      after_operator = false;
      ++joins;
    } else {
      return false;
    }
  }
  return joins > 0 && !after_operator;
}

bool OperatorChain::OneOperation() const {
  return steps_.size() == 3 && steps_[0].IsValue() && steps_[1].kind == Step::Kind::kOperator &&
         steps_[1].op != u'&' && steps_[2].IsValue();
}

bool OperatorChain::JoinsOnto(TextView name) const {
  if (steps_.size() < 2 || steps_[0].kind != Step::Kind::kOperand || steps_[0].numeric ||
      steps_[0].text != name || steps_[1].kind != Step::Kind::kOperator || steps_[1].op != u'&') {
    return false;
  }
  return std::none_of(steps_.begin() + 1, steps_.end(), [name](const Step& step) {
    return step.kind == Step::Kind::kOperand && step.text == name;
  });
}

namespace {

// The text of the variable a fold joins onto (see JoinsOnto), moved out of
// the store; nothing without a target, or when it holds no text.
std::optional<Text> TakenTarget(InterpreterState& state, TextView target) {
  if (target.empty()) return std::nullopt;
  return RequireVariables(state)->TakeText(target);
}

// Where a join's text grows when it is a value of its own.
struct TextOut {
  Text& text;
  Text& Out() { return text; }
  void BeforeCallOut() {}
};

// Where a write's text is made once a part can call out to the host,
// whose code must find Code as the statement found it (a message, a
// preset that asks the host): the parts before it are on Code from `mark`
// on, and stay there until the first call out; from then on the text is
// made apart and appended once complete. A failure that leaves the write
// undone leaves Code as it was.
class CodeOut {
 public:
  CodeOut(InterpreterState& state, std::size_t mark)
      : state_(state), out_(&state.code), mark_(mark) {}
  CodeOut(const CodeOut&) = delete;
  CodeOut& operator=(const CodeOut&) = delete;
  ~CodeOut() {
    if (out_ == &state_.code && !done_) state_.code.resize(mark_);
  }

  Text& Out() { return *out_; }
  void BeforeCallOut() {
    if (out_ != &state_.code) return;
    out_ = &apart_text_.emplace(state_.code, mark_);
    state_.code.resize(mark_);
  }
  void Done() {
    if (out_ != &state_.code) state_.AppendCode(*apart_text_);
    done_ = true;
  }

 private:
  InterpreterState& state_;
  Text* out_;  // Code, or the text apart from the first call out on
  std::size_t mark_;
  bool done_ = false;
  std::optional<Text> apart_text_;  // made only by a call out
};

// Parts are appended in blocks; before each block after the first, a
// long join's text gets room for the rest of it, taking the parts to come
// to be as long as those made, on average. Without it the text would
// reach its length through many doublings, each copying all made so far
// (out of the caches, for a long one). The room made ahead is bounded:
// an estimate from a few long parts must not claim much memory.
constexpr std::size_t kPartsPerBlock = 64;
constexpr std::size_t kMostRoomAhead = std::size_t{1} << 22;

void MakeRoomAhead(Text& out, std::size_t made, std::size_t parts_made, std::size_t parts_left) {
  const std::size_t average = made / parts_made + 1;
  const std::size_t ahead =
      average > kMostRoomAhead / parts_left ? kMostRoomAhead : average * parts_left;
  if (out.capacity() - out.size() < ahead) out.reserve(out.size() + ahead);
}

}  // namespace

// A value's text appended, as the fold would join it, with nothing that
// can call out to the host: a variable that holds no object (whose text
// would be its default member's, which may be the host's), or a preset
// that asks nothing of the host. The locale is read at each use. A
// variable's value is appended where the store holds it.
[[gnu::noinline]] bool OperatorChain::AppendOperandQuietly(InterpreterState& state,
                                                           const JoinPart& part, Text& out) const {
  if (const Value* v = RequireVariables(state)->Find(TextOf(part))) {
    if (v->Kind() == ValueKind::Object) return false;
    AppendValueText(out, *v, *state.locale);
    return true;
  }
  const PresetReader preset = part.preset;
  if (!preset || preset->asks_host) return false;
  if (preset->append_text) {
    preset->append_text(state, out);
  } else {
    const Value value = preset->read(state);
    AppendValueText(out, value, *state.locale);
  }
  return true;
}

// The parts from `first` to `end` (the loop of every write, kept in it).
[[gnu::always_inline]] inline std::size_t OperatorChain::AppendQuietRange(InterpreterState& state,
                                                                          std::size_t first,
                                                                          std::size_t end,
                                                                          Text& out) const {
  for (std::size_t i = first; i < end; ++i) {
    const JoinPart& part = parts_[i];
    if (part.is_text) {
      out += TextOf(part);
      continue;
    }
    if (const PresetReader preset = PresetAppendingAlone(state, part)) {
      preset->append_text(state, out);
    } else if (!AppendOperandQuietly(state, part, out)) {
      return i;
    }
  }
  return end;
}

std::size_t OperatorChain::AppendLongQuietly(InterpreterState& state, std::size_t first,
                                             Text& out) const {
  const std::size_t count = parts_.size();
  const std::size_t start = out.size();
  for (std::size_t i = first; i < count;) {
    if (i > first) MakeRoomAhead(out, out.size() - start, i - first, count - i);
    const std::size_t end = std::min(count, i + kPartsPerBlock);
    const std::size_t stop = AppendQuietRange(state, i, end, out);
    if (stop < end) return stop;
    i = end;
  }
  return count;
}

[[gnu::always_inline]] inline std::size_t OperatorChain::AppendQuietly(InterpreterState& state,
                                                                       std::size_t first,
                                                                       Text& out) const {
  const std::size_t count = parts_.size();
  if (count - first > kPartsPerBlock) return AppendLongQuietly(state, first, out);
  return AppendQuietRange(state, first, count, out);
}

// A value's text appended, as the fold would join it, whatever it calls:
// `out` is told before a call out to the host. The locale is read at each
// use: a preset's host code may start a run of its own, which takes the
// host's locale anew.
template <class Out>
void OperatorChain::AppendPart(InterpreterState& state, const JoinPart& part, Out& out) const {
  if (part.is_text) {
    out.Out() += TextOf(part);
    return;
  }
  const TextView name = TextOf(part);
  if (const Value* v = RequireVariables(state)->Find(name)) {
    // The text of an object is its default member's, which may be the host's.
    if (v->Kind() == ValueKind::Object) out.BeforeCallOut();
    return AppendValueText(out.Out(), *v, *state.locale);
  }
  const PresetReader preset = part.preset;
  if (preset && preset->append_text) return preset->append_text(state, out.Out());
  if (!preset || preset->asks_host) out.BeforeCallOut();
  AppendValueText(out.Out(), PresetOrNotFound(state, name, preset), *state.locale);
}

// The texts of the values from part `first` on appended one after the
// other, as the fold joins them.
template <class Out>
void OperatorChain::AppendFrom(InterpreterState& state, std::size_t first, Out& out) const {
  for (std::size_t i = first; i < parts_.size(); ++i) AppendPart(state, parts_[i], out);
}

Value OperatorChain::Join(InterpreterState& state, TextView target) const {
  Text joined;
  std::size_t first = 0;
  if (std::optional<Text> taken = TakenTarget(state, target)) {
    joined = std::move(*taken);
    first = 1;  // the target's own part
  }
  first = AppendQuietly(state, first, joined);
  TextOut out{joined};
  AppendFrom(state, first, out);
  return Value(std::move(joined));
}

void OperatorChain::WriteLoneText(InterpreterState& state) const {
  state.AppendCode(TextOf(parts_[0]));
}

// Most lone operands name a preset whose text the run holds, appended with
// no loop; a failure takes off what it appended.
void OperatorChain::WriteLoneOperand(InterpreterState& state) const {
  if (const PresetReader preset = PresetAppendingAlone(state, parts_[0])) {
    Text& code = state.code;
    const std::size_t mark = code.size();
    try {
      preset->append_text(state, code);
    } catch (...) {
      code.resize(mark);
      throw;
    }
    return;
  }
  WriteParts(state);
}

// The parts are appended on Code itself for as long as none can call out.
void OperatorChain::WriteParts(InterpreterState& state) const {
  Text& code = state.code;
  const std::size_t mark = code.size();
  std::size_t quiet = 0;
  try {
    quiet = AppendQuietly(state, 0, code);
  } catch (...) {
    code.resize(mark);
    throw;
  }
  if (quiet < parts_.size()) WriteRest(state, quiet, mark);
}

void OperatorChain::WriteRest(InterpreterState& state, std::size_t first, std::size_t mark) const {
  CodeOut out(state, mark);
  AppendFrom(state, first, out);
  out.Done();
}

namespace {

// The number of a value of the chain that is written as digits: a literal
// of plain digits, or a variable that holds such a number; nothing for
// any other (a preset is left to the general way, which reads it once).
template <class Step>
std::optional<double> DigitsOf(const InterpreterState& state, const Step& step) {
  if (step.has_number) return step.number;
  if (step.HoldsValue()) return std::nullopt;
  const Value* v = RequireVariables(state)->Find(step.text);
  return v ? DigitsNumber(*v) : std::nullopt;
}

}  // namespace

// Without a value made for either side. Nothing here can call out to the
// host, so when a side is no such number the general way reads both
// afresh.
std::optional<double> OperatorChain::DigitsOperation(const InterpreterState& state) const {
  if (!IsDigitsOperator(steps_[1].op)) return std::nullopt;
  std::optional<double> l = DigitsOf(state, steps_[0]);
  if (!l) return std::nullopt;
  std::optional<double> r = DigitsOf(state, steps_[2]);
  if (!r) return std::nullopt;
  return ApplyDigitsOperator(steps_[1].op, *l, *r);
}

bool OperatorChain::StepsOnto(TextView name) const {
  return one_operation_ && IsDigitsOperator(steps_[1].op) && steps_[2].has_number &&
         !steps_[0].HoldsValue() && steps_[0].text == name;
}

// The operator applied to the two values, as the fold does. A variable's
// value on the left is copied before the right one is read, which may call
// out to the host, unless the right one is the chain's own.
Value OperatorChain::Operation(InterpreterState& state) const {
  if (std::optional<double> result = DigitsOperation(state)) return *result;
  const Step& left = steps_[0];
  const Step& right = steps_[2];
  const TextView op(&steps_[1].op, 1);
  OperandReader operands(state);
  if (left.HoldsValue() || right.HoldsValue()) {
    std::optional<Value> left_number, right_number;
    const Value& l = left.HoldsValue() ? left.ArithmeticValue(left_number)
                                       : operands.Read(left.text, left.preset);
    const Value& r = right.HoldsValue() ? right.ArithmeticValue(right_number)
                                        : operands.Read(right.text, right.preset);
    return ApplyOperator(state, l, op, r);
  }
  const Value l = operands.Read(left.text, left.preset);
  return ApplyOperator(state, l, op, operands.Read(right.text, right.preset));
}

Value OperatorChain::Fold(InterpreterState& state, TextView target) const {
  if (steps_.size() == 1) {
    // A lone value needs no fold.
    const Step& step = steps_[0];
    if (step.HoldsValue()) return step.value;
    if (step.kind == Step::Kind::kOperand) return ResolveOperand(state, step.text, step.preset);
  }
  if (joins_only_) return Join(state, target);
  return one_operation_ ? Operation(state) : FoldSteps(state, target);
}

// Every step through the fold; kept apart from Fold, which most chains
// leave at once, so that the quick exits pay for no set-up.
Value OperatorChain::FoldSteps(InterpreterState& state, TextView target) const {
  ChainFold fold(state);
  OperandReader operands(state);
  std::size_t first = 0;
  if (std::optional<Text> taken = TakenTarget(state, target)) {
    fold.BeginJoin(std::move(*taken));
    first = 2;  // the operand and the '&' after it
  }
  for (std::size_t i = first; i < steps_.size(); ++i) {
    const Step& step = steps_[i];
    switch (step.kind) {
      case Step::Kind::kOperator:
        fold.Operator(step.op);
        break;
      case Step::Kind::kLiteral:
      case Step::Kind::kOperand:
        fold.Combine(step.HoldsValue() ? step.value : operands.Read(step.text, step.preset));
        break;
      case Step::Kind::kOpenLiteral:
        OpenLiteral(step.position);
        break;
      case Step::Kind::kOverflow:
        PositionOverflow(step.position);
        break;
    }
  }
  return fold.Result();
}

}  // namespace wendro

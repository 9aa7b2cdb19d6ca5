// OperatorChain: an expression without calls or groups (pass 3 of the
// pipeline), read once into the steps that folding it takes.
//
// Pass 3 walks the trimmed text from left to right: a literal gives its
// value, an operand is resolved where its text ends, an operator is kept
// for the next value, and each value is folded into the result with the
// operator before it. What the walk meets depends on the text alone, and
// so does much of what it does with it (a literal's value, whether an
// operand is numeric text in the locale, which preset its name is); only
// the variables and the presets' values belong to the run.
//
// The walk is written once (WalkOperatorChain) and serves both ways of
// reading: ReduceOperatorChain folds as it walks; OperatorChain::Read keeps
// the steps for a text that many runs evaluate, and Fold replays them,
// failing at the same step with the same error where the walk fails.
// Replaying, the shapes most statements take are done without the general
// fold: a lone value, values joined by '&' only (which a write appends
// straight onto Code, see Write), and one operation between two values.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "expr/operators.h"
#include "vars/interpreter_state.h"
#include "vars/operand_resolution.h"
#include "vars/presets.h"
#include "vars/variable_store.h"

namespace wendro {

class OperatorChain {
 public:
  // The steps of the text's walk; `locale` decides which operands are
  // numeric text.
  static OperatorChain Read(TextView text, const Locale& locale);

  // The value of the text, as ReduceOperatorChain gives it. With a
  // target (see JoinsOnto), the target's text is moved out of the store
  // and joined onto in place, instead of copied.
  Value Fold(InterpreterState& state, TextView target = {}) const;

  // True when Write can make the value's text: the chain is one value,
  // or values joined by '&'.
  bool Writes() const { return write_shape_ != WriteShape::kNone; }

  // Appends the text of the value to Code, as a write statement of the
  // value that Fold gives does, failing where Fold fails; a failure
  // leaves Code as it was. Code is appended to in place for as long as
  // nothing can call out to the host.
  void Write(InterpreterState& state) const;

  // True when the chain is one literal or operand.
  bool IsLoneValue() const { return lone_value_; }

  // For a lone value (see IsLoneValue): the value as a comparison takes
  // it. A literal of plain digits gives its number, which compares as its
  // text does; a preset that has a number or boolean reader gives what
  // that reads. A text is viewed where it stands: in the chain, in the
  // store (a variable's, only with `view_store`: for the last value a
  // comparison reads, after which nothing calls out to the host), or in
  // `held`, which keeps what must outlive the rest of the condition (a
  // copy of a variable's text, a preset's text, the text of a value of
  // another kind, made with `locale`).
  // (Inline: a condition's sides are read in its own routine.)
  Comparand ValueToCompare(InterpreterState& state, std::optional<Text>& held, const Locale& locale,
                           bool view_store) const;

  // True for a chain of `name` +, - or * a literal of plain digits
  // ("i + 1"): the expression of a set statement that steps the variable
  // `name`.
  bool StepsOnto(TextView name) const;
  // For a chain that StepsOnto the variable `name`: when the variable is
  // declared and holds a number written as digits, it takes the result in
  // place, and the result is true. Otherwise nothing is done. It calls
  // nothing of the host.
  bool StepInPlace(InterpreterState& state, TextView name) const;

  // True when the chain begins by joining onto the variable `name`
  // ("name & ...") and names it nowhere else, so that a statement that
  // gives `name` the result may let the fold take its text.
  bool JoinsOnto(TextView name) const;

 private:
  struct Step {
    enum class Kind : uint8_t { kOperator, kLiteral, kOperand, kOpenLiteral, kOverflow };
    // Laid out small: a long expression's steps are read at every run.
    Kind kind;
    char16_t op = 0;          // kOperator
    bool numeric = false;     // kOperand: numeric text, its own value
    bool has_number = false;  // `value` is a text of plain digits, whose number is `number`
    double number = 0;
    PresetReader preset = {};  // kOperand: the preset of that name, if any
    std::size_t position = 0;  // kOpenLiteral, kOverflow: where the walk fails
    Text text = {};            // kOperand: the name
    Value value = {};          // kLiteral: the value; a numeric kOperand: its own value

    // A literal or an operand: a value of the chain.
    bool IsValue() const { return kind == Kind::kLiteral || kind == Kind::kOperand; }
    // A literal or numeric text: the step's value is `value`.
    bool HoldsValue() const {
      return kind == Kind::kLiteral || (kind == Kind::kOperand && numeric);
    }
    // The value as an operand of arithmetic takes it: a text of plain
    // digits as its number, made in `made`.
    const Value& ArithmeticValue(std::optional<Value>& made) const {
      return has_number ? made.emplace(number) : value;
    }
  };
  // What appending a value of a chain that Write takes needs, side by
  // side for all its values, so that a long join walks these and the
  // texts they point to, never its steps: the text of a literal or of
  // numeric text, appended as it is, or an operand's name and preset.
  struct JoinPart {
    PresetReader preset;   // an operand's preset, if any
    uint32_t offset;       // where the part's text starts in texts_
    uint32_t length : 31;  // its length (positions in the script are 32-bit)
    uint32_t is_text : 1;  // the text is the value's; else it names an operand
  };
  struct Recorder;

  TextView TextOf(const JoinPart& part) const {
    return TextView(texts_.get() + part.offset, part.length);
  }
  // The preset of an operand part when it appends its text itself and no
  // variable can have the part's name (the store tells at once by the
  // name's length), as most operands do; else nothing.
  static PresetReader PresetAppendingAlone(const InterpreterState& state, const JoinPart& part) {
    const PresetReader preset = part.preset;
    if (!preset || !preset->append_text || RequireVariables(state)->MayHold(part.length)) {
      return nullptr;
    }
    return preset;
  }
  // Appends the parts from `first` on for as long as none can call out
  // to the host; gives the place of the first that can (or the count).
  std::size_t AppendQuietly(InterpreterState& state, std::size_t first, Text& out) const;
  std::size_t AppendQuietRange(InterpreterState& state, std::size_t first, std::size_t end,
                               Text& out) const;
  // The same for a long join, making room ahead as it goes.
  std::size_t AppendLongQuietly(InterpreterState& state, std::size_t first, Text& out) const;
  // Appends an operand's text unless it can call out; false if it can.
  bool AppendOperandQuietly(InterpreterState& state, const JoinPart& part, Text& out) const;
  template <class Out>
  void AppendPart(InterpreterState& state, const JoinPart& part, Out& out) const;
  template <class Out>
  void AppendFrom(InterpreterState& state, std::size_t first, Out& out) const;
  // Write for a lone literal or numeric text, a lone operand, and the
  // other chains. (Not inline: the statement's routine then keeps fewer
  // registers.)
  void WriteLoneText(InterpreterState& state) const;
  void WriteLoneOperand(InterpreterState& state) const;
  void WriteParts(InterpreterState& state) const;
  // Write from the part `first` on, which can call out; Code holds the
  // parts before it from `mark` on.
  void WriteRest(InterpreterState& state, std::size_t first, std::size_t mark) const;

  void ReadJoinParts();
  bool JoinsOnly() const;
  bool OneOperation() const;
  Value Join(InterpreterState& state, TextView target) const;
  Value Operation(InterpreterState& state) const;
  // For a chain of one operation, +, - or * between two values written as
  // digits (a literal of plain digits, a variable that holds such a
  // number): the number Operation gives, worked out from the two numbers.
  // Nothing for other operators or values. It calls nothing of the host.
  std::optional<double> DigitsOperation(const InterpreterState& state) const;
  Value FoldSteps(InterpreterState& state, TextView target) const;

  std::vector<Step> steps_;
  // For a chain that Write takes: its values, in order, and the texts
  // of their literals and names, one after another. (Not a Text: a site
  // holds its expression's chain, and small sites stay in the caches.)
  std::vector<JoinPart> parts_;
  std::unique_ptr<char16_t[]> texts_;
  // Every operator is '&', at least one stands between two values, none
  // ends the text and the walk does not fail: the value is the operands'
  // texts joined.
  bool joins_only_ = false;
  // A literal or an operand alone.
  bool lone_value_ = false;
  // How Write makes the text, told apart before any call: a literal or
  // numeric text alone is appended at once, a lone operand without the
  // loop over parts.
  enum class WriteShape : uint8_t { kNone, kLoneText, kLoneOperand, kParts };
  WriteShape write_shape_ = WriteShape::kNone;
  // A value, an operator other than '&', a value: one ApplyOperator.
  bool one_operation_ = false;
};

inline void OperatorChain::Write(InterpreterState& state) const {
  switch (write_shape_) {
    case WriteShape::kLoneText:
      return WriteLoneText(state);
    case WriteShape::kLoneOperand:
      return WriteLoneOperand(state);
    default:
      return WriteParts(state);
  }
}

// Numbers written as digits are exact below 1E15, where +, - and * give a
// finite result: the number ApplyOperator makes of the two texts.
inline bool IsDigitsOperator(char16_t op) {
  return op == u'+' || op == u'-' || op == u'*';
}
inline double ApplyDigitsOperator(char16_t op, double l, double r) {
  switch (op) {
    case u'+':
      return l + r;
    case u'-':
      return l - r;
    default:
      return l * r;
  }
}

// (Inline: a counter stepped in a loop comes here at every pass.)
inline bool OperatorChain::StepInPlace(InterpreterState& state, TextView name) const {
  Value* slot = RequireVariables(state)->Assignable(name);
  std::optional<double> number = slot ? DigitsNumber(*slot) : std::nullopt;
  if (!number) return false;
  slot->SetDouble(ApplyDigitsOperator(steps_[1].op, *number, steps_[2].number));
  return true;
}

[[gnu::always_inline]] inline Comparand OperatorChain::ValueToCompare(InterpreterState& state,
                                                                      std::optional<Text>& held,
                                                                      const Locale& locale,
                                                                      bool view_store) const {
  const Step& step = steps_[0];
  if (step.has_number) return Comparand::Digits(step.number);
  // The other literals and numeric texts are texts.
  if (step.HoldsValue()) return Comparand::OfText(step.value.AsText());
  if (const Value* v = RequireVariables(state)->Find(step.text)) {
    std::optional<Comparand> comparand = AsComparand(*v);
    // A number or a word is a copy already.
    if (comparand && (view_store || comparand->kind != Comparand::Kind::kText)) return *comparand;
    return HeldComparand(*v, held, locale);
  }
  const PresetReader preset = step.preset;
  if (preset && preset->read_number) return Comparand::Digits(preset->read_number(state));
  if (preset && preset->read_boolean) return Comparand::Boolean(preset->read_boolean(state));
  return HeldComparand(PresetOrNotFound(state, step.text, preset), held, locale);
}

}  // namespace wendro

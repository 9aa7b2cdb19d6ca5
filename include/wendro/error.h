// AutomationError: a failure reported to the caller of a public member.
//
// The numbers are the classic runtime error numbers that hosts of the object
// model test for; DescriptionOf gives their classic texts.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "wendro/text.h"

namespace wendro {

enum class ErrorNumber : int32_t {
  InvalidProcedureCall = 5,  // Invalid procedure call or argument
  Overflow = 6,              // Overflow
  SubscriptOutOfRange = 9,   // Subscript out of range
  DivisionByZero = 11,       // Division by zero
  PathFileAccess = 75,       // Path/File access error
  TypeMismatch = 13,         // Type mismatch
  InvalidUseOfNull = 94,     // Invalid use of Null
  ObjectNotSet = 91,         // Object variable or With block variable not set
  ActionNotSupported = 445,  // Object doesn't support this action
  MemberNotSupported = 438,  // Object doesn't support this property or method
  WrongArgumentCount = 450,  // Wrong number of arguments or invalid property assignment
  CannotCreateObject = 429,  // ActiveX component can't create object
};

// The classic text of a runtime error number; a generic text for others.
Text DescriptionOf(ErrorNumber number);

class AutomationError : public std::runtime_error {
 public:
  // With the classic description of the number.
  explicit AutomationError(ErrorNumber number);
  // With a description of its own, for failures that say more than the
  // classic text (which object, which member).
  AutomationError(ErrorNumber number, Text description);

  int32_t Number() const { return static_cast<int32_t>(number_); }
  ErrorNumber Code() const { return number_; }
  const Text& Description() const { return description_; }

 private:
  ErrorNumber number_;
  Text description_;
};

}  // namespace wendro

// The classic runtime error texts, tied to their numbers.
#include "wendro/error.h"

namespace wendro {

// The switch has no default, so a compiler can warn of an enumerator without a case. A number that
// matches no case still gets the general text of the last line.
Text DescriptionOf(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidProcedureCall:
      return u"Invalid procedure call or argument";
    case ErrorNumber::Overflow:
      return u"Overflow";
    case ErrorNumber::SubscriptOutOfRange:
      return u"Subscript out of range";
    case ErrorNumber::DivisionByZero:
      return u"Division by zero";
    case ErrorNumber::PathFileAccess:
      return u"Path/File access error";
    case ErrorNumber::TypeMismatch:
      return u"Type mismatch";
    case ErrorNumber::InvalidUseOfNull:
      return u"Invalid use of Null";
    case ErrorNumber::ObjectNotSet:
      return u"Object variable or With block variable not set";
    case ErrorNumber::CannotCreateObject:
      return u"Cannot create object";
    case ErrorNumber::MemberNotSupported:
      return u"Object doesn't support this property or method";
    case ErrorNumber::ActionNotSupported:
      return u"Object doesn't support this action";
    case ErrorNumber::WrongArgumentCount:
      return u"Wrong number of arguments or invalid property assignment";
  }
  return u"Application-defined or object-defined error";
}

AutomationError::AutomationError(ErrorNumber number)
    : AutomationError(number, DescriptionOf(number)) {}

// The base class is initialised before the members, so ToUtf8 reads the description while it is
// still whole, and only then is it moved into description_. what() therefore gives the UTF-8 form
// of the same text that description_ keeps as Text.
AutomationError::AutomationError(ErrorNumber number, Text description)
    : std::runtime_error(ToUtf8(description)),
      number_(number),
      description_(std::move(description)) {}

}  // namespace wendro

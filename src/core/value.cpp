// Value: storage, copying, direct access and equality.
#include "wendro/value.h"

#include "wendro/error.h"

namespace wendro {

// Works directly on the storage of a Value: names its kind, copies its arrays, classifies and
// compares it, with no conversion between kinds. The names differ from the enumerators in places:
// Integer32 is "Long", Text is "String".
const char* KindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Empty:
      return "Empty";
    case ValueKind::Null:
      return "Null";
    case ValueKind::Boolean:
      return "Boolean";
    case ValueKind::Integer16:
      return "Integer";
    case ValueKind::Integer32:
      return "Long";
    case ValueKind::Single:
      return "Single";
    case ValueKind::Double:
      return "Double";
    case ValueKind::Currency:
      return "Currency";
    case ValueKind::Date:
      return "Date";
    case ValueKind::Text:
      return "String";
    case ValueKind::Object:
      return "Object";
    case ValueKind::Error:
      return "Error";
    case ValueKind::Array:
      return "Array";
  }
  return "Unknown";
}

// Copies the array itself, not the pointer, so the two values never share elements. `other.array`
// must not be null.
Value::OwnedArray::OwnedArray(const OwnedArray& other)
    : array(std::make_unique<ValueArray>(*other.array)) {}

Value::OwnedArray& Value::OwnedArray::operator=(const OwnedArray& other) {
  // The new copy is complete before the old array is released, so a failed allocation leaves this
  // value unchanged.
  if (this != &other) array = std::make_unique<ValueArray>(*other.array);
  return *this;
}

void Value::KindMismatch() {
  throw AutomationError(ErrorNumber::TypeMismatch);
}

bool Value::IsMissing() const {
  // The kind is tested first because std::get throws when another alternative is held.
  return Kind() == ValueKind::Error && std::get<ErrorCode>(data_).scode == ErrorCode::kMissing;
}

bool Value::IsNumericKind() const {
  switch (Kind()) {
    case ValueKind::Boolean:
    case ValueKind::Integer16:
    case ValueKind::Integer32:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
      return true;
    default:
      return false;
  }
}

bool operator==(const Value& a, const Value& b) {
  // Different alternatives are unequal before their contents are looked at: Integer16 1 does not
  // equal Double 1.
  return a.data_ == b.data_;
}

}  // namespace wendro

// Value: storage, copying, direct access and equality.
#include "wendro/value.h"

#include "wendro/error.h"

namespace wendro {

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

Value::Value(const Value& other) {
  if (other.Kind() == ValueKind::Array) {
    data_ = std::make_unique<ValueArray>(other.AsArray());
  } else {
    std::visit(
        [this](const auto& alternative) {
          using T = std::decay_t<decltype(alternative)>;
          if constexpr (!std::is_same_v<T, std::unique_ptr<ValueArray>>) data_ = alternative;
        },
        other.data_);
  }
}

Value& Value::operator=(const Value& other) {
  if (this != &other) *this = Value(other);
  return *this;
}

bool Value::IsMissing() const {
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

namespace {
template <class T, class Variant>
const T& Get(const Variant& data) {
  if (const T* p = std::get_if<T>(&data)) return *p;
  throw AutomationError(ErrorNumber::TypeMismatch);
}
}  // namespace

bool Value::AsBoolean() const {
  return Get<Bool>(data_).value;
}
int16_t Value::AsInteger16() const {
  return Get<int16_t>(data_);
}
int32_t Value::AsInteger32() const {
  return Get<int32_t>(data_);
}
float Value::AsSingle() const {
  return Get<float>(data_);
}
double Value::AsDouble() const {
  return Get<double>(data_);
}
Currency Value::AsCurrency() const {
  return Get<Currency>(data_);
}
Date Value::AsDate() const {
  return Get<Date>(data_);
}
const Text& Value::AsText() const {
  return Get<Text>(data_);
}
Text& Value::AsText() {
  if (Text* p = std::get_if<Text>(&data_)) return *p;
  throw AutomationError(ErrorNumber::TypeMismatch);
}
const ObjectRef& Value::AsObject() const {
  return Get<ObjectRef>(data_);
}
ErrorCode Value::AsError() const {
  return Get<ErrorCode>(data_);
}
const ValueArray& Value::AsArray() const {
  return *Get<std::unique_ptr<ValueArray>>(data_);
}
ValueArray& Value::AsArray() {
  return *Get<std::unique_ptr<ValueArray>>(data_);
}

bool operator==(const Value& a, const Value& b) {
  if (a.Kind() != b.Kind()) return false;
  if (a.Kind() == ValueKind::Array) {
    const ValueArray& x = a.AsArray();
    const ValueArray& y = b.AsArray();
    return x.lower == y.lower && x.items == y.items;
  }
  return a.data_ == b.data_;
}

}  // namespace wendro

// Value: the dynamically typed value of the object model.
//
// A Value holds one of the automation kinds: empty, null, boolean, 16- and
// 32-bit integers, single and double precision, currency (a 64-bit count of
// ten-thousandths), date (days since 30 December 1899, the time as the
// fraction), text, an object reference, an error code and an array with a
// lower bound. Booleans are 16-bit: true is -1 and false is 0.
//
// Values copy like values: copying an array copies its elements, copying an
// object copies the reference.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "wendro/text.h"

namespace wendro {

class Dispatch;
class Locale;

enum class ValueKind : uint8_t {
  Empty,
  Null,
  Boolean,
  Integer16,
  Integer32,
  Single,
  Double,
  Currency,
  Date,
  Text,
  Object,
  Error,
  Array,
};

// Name of a kind for messages ("Integer", "String", ...).
const char* KindName(ValueKind kind);

// A fixed-point amount: ten-thousandths of a unit.
struct Currency {
  int64_t ticks = 0;
  static constexpr int64_t kScale = 10000;
  friend bool operator==(Currency, Currency) = default;
};

// A date and time: days since 1899-12-30; the fraction is the time of day.
struct Date {
  double serial = 0;
  friend bool operator==(Date, Date) = default;
};

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  int weekday = 0;      // 1 Sunday .. 7 Saturday (filled by ToParts)
  int day_of_year = 0;  // 1 .. 366 (filled by ToParts)
};

// Gregorian calendar; valid for the years 100 to 9999.
Date MakeDate(const DateParts& parts);
DateParts ToParts(Date date);

// An error code carried as a value. kMissing marks an optional argument that
// the caller left out.
struct ErrorCode {
  int32_t scode = 0;
  static constexpr int32_t kMissing = static_cast<int32_t>(0x80020004u);
  friend bool operator==(ErrorCode, ErrorCode) = default;
};

class Value;

struct ValueArray {
  int32_t lower = 0;
  std::vector<Value> items;
  int32_t Upper() const;  // defined below, where Value is complete
};

using ObjectRef = std::shared_ptr<Dispatch>;

class Value {
 public:
  Value() = default;  // Empty
  Value(bool b) : data_(Bool{b}) {}
  Value(int16_t i) : data_(i) {}
  Value(int32_t i) : data_(i) {}
  Value(float f) : data_(f) {}
  Value(double d) : data_(d) {}
  Value(Currency c) : data_(c) {}
  Value(Date d) : data_(d) {}
  Value(Text t) : data_(std::move(t)) {}
  Value(const char16_t* t) : data_(Text(t)) {}
  Value(ObjectRef o) : data_(std::move(o)) {}
  Value(ErrorCode e) : data_(e) {}
  Value(ValueArray a)
      : data_(std::in_place_type<OwnedArray>, std::make_unique<ValueArray>(std::move(a))) {}

  template <class T>
  requires std::is_base_of_v<Dispatch, T> Value(std::shared_ptr<T> o)
      : data_(ObjectRef(std::move(o))) {}

  Value(const Value& other) = default;
  Value& operator=(const Value& other) {
    // The same kind is assigned in place (a text keeps its buffer), and so
    // is any value over one that holds no array or object. Over those,
    // `other` is copied first: it may be an element of the array, or held
    // by the object.
    if (Kind() == other.Kind() || (Kind() != ValueKind::Array && Kind() != ValueKind::Object)) {
      data_ = other.data_;
    } else {
      *this = Value(other);
    }
    return *this;
  }
  Value(Value&&) noexcept = default;
  Value& operator=(Value&&) noexcept = default;
  // Makes the value the double `d`, as assigning Value(d) does, without
  // the value made between (a counter stepped in a loop holds a double).
  void SetDouble(double d) {
    if (double* held = std::get_if<double>(&data_)) {
      *held = d;
    } else {
      data_.emplace<double>(d);
    }
  }

  static Value Null() { return Value(NullTag{}); }
  static Value Missing() { return Value(ErrorCode{ErrorCode::kMissing}); }

  ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
  bool IsEmpty() const { return Kind() == ValueKind::Empty; }
  bool IsNull() const { return Kind() == ValueKind::Null; }
  bool IsMissing() const;
  bool IsNumericKind() const;  // boolean, integers, single, double, currency

  // Direct access; each fails with a type mismatch (13) for another kind.
  bool AsBoolean() const { return Get<Bool>().value; }
  int16_t AsInteger16() const { return Get<int16_t>(); }
  int32_t AsInteger32() const { return Get<int32_t>(); }
  float AsSingle() const { return Get<float>(); }
  double AsDouble() const { return Get<double>(); }
  Currency AsCurrency() const { return Get<Currency>(); }
  Date AsDate() const { return Get<Date>(); }
  const Text& AsText() const { return Get<Text>(); }
  Text& AsText() { return const_cast<Text&>(Get<Text>()); }
  const ObjectRef& AsObject() const { return Get<ObjectRef>(); }
  ErrorCode AsError() const { return Get<ErrorCode>(); }
  const ValueArray& AsArray() const { return *Get<OwnedArray>().array; }
  ValueArray& AsArray() { return *Get<OwnedArray>().array; }

  friend bool operator==(const Value& a, const Value& b);

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) = default;
  };
  struct Bool {
    bool value;
    friend bool operator==(Bool, Bool) = default;
  };
  explicit Value(NullTag n) : data_(n) {}

  // An array the value owns: copying the value copies the elements.
  struct OwnedArray {
    std::unique_ptr<ValueArray> array;

    explicit OwnedArray(std::unique_ptr<ValueArray> a) : array(std::move(a)) {}
    OwnedArray(const OwnedArray& other);
    OwnedArray& operator=(const OwnedArray& other);
    OwnedArray(OwnedArray&&) noexcept = default;
    OwnedArray& operator=(OwnedArray&&) noexcept = default;
    friend bool operator==(const OwnedArray& a, const OwnedArray& b) {
      return a.array->lower == b.array->lower && a.array->items == b.array->items;
    }
  };

  [[noreturn]] static void KindMismatch();

  template <class T>
  const T& Get() const {
    if (const T* p = std::get_if<T>(&data_)) return *p;
    KindMismatch();
  }

  // The order of the alternatives is the order of ValueKind.
  std::variant<std::monostate, NullTag, Bool, int16_t, int32_t, float, double, Currency, Date, Text,
               ObjectRef, ErrorCode, OwnedArray>
      data_;
};

inline int32_t ValueArray::Upper() const {
  return lower + static_cast<int32_t>(items.size()) - 1;
}

// Automation boolean as a number: -1 for true, 0 for false.
constexpr int16_t ToAutomationBoolean(bool b) {
  return b ? -1 : 0;
}

// Conversions with the automation coercion rules. Text is read as a number
// in the given locale. Failures: type mismatch (13) for a kind or text that
// does not convert, overflow (6) for a number outside the target range,
// invalid use of Null (94) for Null.
double ToDouble(const Value& v, const Locale& locale);
int16_t ToInteger16(const Value& v, const Locale& locale);  // rounds half to even
int32_t ToInteger32(const Value& v, const Locale& locale);  // rounds half to even
Currency ToCurrency(const Value& v, const Locale& locale);  // rounds half to even
bool ToBoolean(const Value& v, const Locale& locale);
ObjectRef ToObject(const Value& v);  // object kind only; a null reference stays null

// The general text form of a value under a locale (the platform's default
// conversion): booleans "True"/"False", numbers with at most 15 significant
// digits (7 for single) and the locale's decimal separator, currency with up
// to four decimals, dates as the short date and the time when there is one.
// Fails with 94 for Null and 13 for objects, errors and arrays.
Text GeneralText(const Value& v, const Locale& locale);

// Rounds half to even to an integer of the given range; overflow (6) outside.
int16_t RoundToInteger16(double d);
int32_t RoundToInteger32(double d);

}  // namespace wendro

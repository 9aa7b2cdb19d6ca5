// MemberTable: the dispatch interface of a C++ class, declared as a table;
// TableDispatch: the Dispatch that answers from it.
//
// A class lists its members in slot order, one row each, and derives from
// TableDispatch, which forwards Invoke, MemberNames and KindOf to the table:
// a new member is one row, a new class one table. Most rows are typed and
// name only the C++ members:
//
//   Table::Property(u"Name", &CField::Name, &CField::Name)   // get and let
//   Table::Property(u"Count", &CFields::Count)               // get only
//   Table::Function(u"SQLQuote", &CMPG::SQLQuote)            // a method
//
// A typed row converts an assigned value or each argument to the C++
// parameter's type with the automation coercions (text, 16- and 32-bit
// integers, byte, boolean, currency, enumeration by number, object, Value
// as it is), writes a parameter taken by non-const reference back into its
// argument slot after the call, and turns the result into a Value. Trailing
// parameters past `required` are optional: left out, they take their
// type's empty value. A member with rules of its own (an enumeration read
// by name, an object of one class only) is a row with its own get, let or
// call functions. Conversions use the locale the table's LocaleOf gives for
// the object, asked only when a conversion needs it.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "wendro/dispatch.h"
#include "wendro/locale.h"

namespace wendro {

template <class T>
class MemberTable {
 public:
  using Getter = Value (*)(T& self);
  using Letter = void (*)(T& self, const Value& value);
  using Method = Value (*)(T& self, std::span<Value> args);
  using LocaleOf = const Locale& (*)(T& self);

  struct Member {
    Text name;
    std::function<Value(T&)> get;
    std::function<void(T&, const Value&, LocaleOf)> let;
    std::function<Value(T&, std::span<Value>, LocaleOf)> call;
    int min_args = 0;
    int max_args = 0;
  };

  // --- rows with their own functions -------------------------------------------
  static Member Property(Text name, Getter get, Letter let = nullptr) {
    Member m;
    m.name = std::move(name);
    m.get = get;
    if (let) m.let = [let](T& self, const Value& v, LocaleOf) { let(self, v); };
    return m;
  }
  static Member Function(Text name, int min_args, int max_args, Method call) {
    Member m;
    m.name = std::move(name);
    m.call = [call](T& self, std::span<Value> args, LocaleOf) { return call(self, args); };
    m.min_args = min_args;
    m.max_args = max_args;
    return m;
  }

  // --- typed rows ----------------------------------------------------------------
  template <class R>
  static Member Property(Text name, R (T::*get)() const) {
    Member m;
    m.name = std::move(name);
    m.get = [get](T& self) { return Value((self.*get)()); };
    return m;
  }
  template <class R, class A>
  static Member Property(Text name, R (T::*get)() const, void (T::*let)(A)) {
    Member m = Property(std::move(name), get);
    m.let = [let](T& self, const Value& v, LocaleOf locale_of) {
      (self.*let)(Converted<std::remove_cvref_t<A>>(v, self, locale_of));
    };
    return m;
  }
  template <class R, class... A>
  static Member Function(Text name, R (T::*method)(A...), int required = sizeof...(A)) {
    return Bound<R, A...>(std::move(name), required, [method](T& self, A... args) -> R {
      return (self.*method)(std::forward<A>(args)...);
    });
  }
  template <class R, class... A>
  static Member Function(Text name, R (T::*method)(A...) const, int required = sizeof...(A)) {
    return Bound<R, A...>(std::move(name), required, [method](T& self, A... args) -> R {
      return (self.*method)(std::forward<A>(args)...);
    });
  }

  static const Locale& DefaultLocale(T&) { return *Locale::Default(); }

  MemberTable(std::initializer_list<Member> members, LocaleOf locale_of = DefaultLocale)
      : MemberTable(std::vector<Member>(members), locale_of) {}
  // A table whose rows are put together at run time (shared rows and a
  // class's own).
  explicit MemberTable(std::vector<Member> members, LocaleOf locale_of = DefaultLocale)
      : members_(std::move(members)), locale_of_(locale_of) {
    for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(Fold(members_[i].name), i);
  }

  Value Invoke(T& self, TextView name, InvokeKind kind, std::span<Value> args) const {
    const Member& m = Find(name);
    if (m.call) {
      if (kind == InvokeKind::Let) throw AutomationError(ErrorNumber::WrongArgumentCount);
      CheckCount(args, m.min_args, m.max_args);
      return m.call(self, args, locale_of_);
    }
    if (kind == InvokeKind::Let) {
      if (!m.let || args.size() != 1) throw AutomationError(ErrorNumber::WrongArgumentCount);
      m.let(self, args[0], locale_of_);
      return Value();
    }
    if (!m.get || !args.empty()) throw AutomationError(ErrorNumber::WrongArgumentCount);
    return m.get(self);
  }

  MemberKind KindOf(TextView name) const {
    auto it = index_.find(Fold(name));
    if (it == index_.end()) return MemberKind::Unknown;
    return members_[it->second].call ? MemberKind::Method : MemberKind::Property;
  }

  std::vector<Text> Names() const {
    std::vector<Text> names;
    for (const Member& m : members_) names.push_back(m.name);
    return names;
  }

 private:
  template <class>
  static constexpr bool kNoCoercion = false;

  // A value as a parameter of type P.
  template <class P>
  static P Converted(const Value& v, T& self, LocaleOf locale_of) {
    if constexpr (std::is_same_v<P, Value>) {
      return v;
    } else if constexpr (std::is_same_v<P, Text>) {
      return GeneralText(v, locale_of(self));
    } else if constexpr (std::is_same_v<P, bool>) {
      return ToBoolean(v, locale_of(self));
    } else if constexpr (std::is_same_v<P, int16_t>) {
      return ToInteger16(v, locale_of(self));
    } else if constexpr (std::is_same_v<P, int32_t>) {
      return ToInteger32(v, locale_of(self));
    } else if constexpr (std::is_same_v<P, uint8_t>) {
      int32_t n = ToInteger32(v, locale_of(self));
      if (n < 0 || n > std::numeric_limits<uint8_t>::max()) {
        throw AutomationError(ErrorNumber::Overflow);
      }
      return static_cast<uint8_t>(n);
    } else if constexpr (std::is_same_v<P, Currency>) {
      return ToCurrency(v, locale_of(self));
    } else if constexpr (std::is_same_v<P, ObjectRef>) {
      return ToObject(v);
    } else if constexpr (std::is_enum_v<P>) {
      return static_cast<P>(ToInteger32(v, locale_of(self)));
    } else {
      static_assert(kNoCoercion<P>, "no automation coercion gives this parameter type");
    }
  }

  // One parameter of a typed call: its own converted copy, written back
  // into its slot after the call when the method takes it by non-const
  // reference. A Value taken by non-const reference is the slot itself
  // (such a parameter is never optional).
  template <class A>
  class Parameter {
    using Stored = std::remove_cvref_t<A>;
    static constexpr bool kByReference =
        std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    static constexpr bool kSlot = kByReference && std::is_same_v<Stored, Value>;

   public:
    Parameter(std::span<Value> args, std::size_t index, std::size_t required, T& self,
              LocaleOf locale_of) {
      if constexpr (!kSlot) {
        if (index < required || HasArgument(args, index)) {
          value_ = Converted<Stored>(ArgumentAt(args, index), self, locale_of);
        }
      }
    }
    A Get(std::span<Value> args, std::size_t index) {
      if constexpr (kSlot) {
        return args[index];
      } else {
        return static_cast<A>(value_);
      }
    }
    void WriteBack(std::span<Value> args, std::size_t index) {
      if constexpr (kByReference && !kSlot) args[index] = Value(value_);
    }

   private:
    Stored value_{};
  };

  template <class R, class... A, class Call>
  static Member Bound(Text name, int required, Call call) {
    Member m;
    m.name = std::move(name);
    m.min_args = required;
    m.max_args = static_cast<int>(sizeof...(A));
    m.call = [call, required](T& self, std::span<Value> args, LocaleOf locale_of) {
      return CallWith<R, A...>(call, self, args, static_cast<std::size_t>(required), locale_of,
                               std::index_sequence_for<A...>());
    };
    return m;
  }

  template <class R, class... A, class Call, std::size_t... I>
  static Value CallWith(const Call& call, T& self, std::span<Value> args,
                        [[maybe_unused]] std::size_t required, [[maybe_unused]] LocaleOf locale_of,
                        std::index_sequence<I...>) {
    // Braces convert the arguments from the first to the last.
    std::tuple<Parameter<A>...> parameters{Parameter<A>(args, I, required, self, locale_of)...};
    Value result;
    if constexpr (std::is_void_v<R>) {
      call(self, std::get<I>(parameters).Get(args, I)...);
    } else {
      result = Value(call(self, std::get<I>(parameters).Get(args, I)...));
    }
    (std::get<I>(parameters).WriteBack(args, I), ...);
    return result;
  }

  static std::u16string Fold(TextView name) {
    std::u16string folded(name);
    for (char16_t& c : folded) c = AsciiLower(c);
    return folded;
  }
  const Member& Find(TextView name) const {
    auto it = index_.find(Fold(name));
    if (it == index_.end()) {
      throw AutomationError(ErrorNumber::MemberNotSupported,
                            u"Object doesn't support this property or method: " + Text(name));
    }
    return members_[it->second];
  }
  static void CheckCount(std::span<const Value> args, int min_args, int max_args) {
    // Trailing Missing arguments count as left out, as a late-bound caller
    // that passes every optional slot expects.
    std::size_t given = args.size();
    while (given > 0 && args[given - 1].IsMissing()) --given;
    if (static_cast<int>(given) > max_args || static_cast<int>(given) < min_args) {
      throw AutomationError(ErrorNumber::WrongArgumentCount);
    }
  }

  std::vector<Member> members_;
  LocaleOf locale_of_;
  std::unordered_map<std::u16string, std::size_t> index_;
};

// A Dispatch whose members are a MemberTable: the class gives its table,
// and Invoke, MemberNames and KindOf answer from it.
template <class T>
class TableDispatch : public Dispatch {
 public:
  Value Invoke(TextView member, InvokeKind kind, std::span<Value> args) override {
    return Members().Invoke(static_cast<T&>(*this), member, kind, args);
  }
  std::vector<Text> MemberNames() const override { return Members().Names(); }
  MemberKind KindOf(TextView member) const override { return Members().KindOf(member); }

 protected:
  virtual const MemberTable<T>& Members() const = 0;
};

}  // namespace wendro

// MemberTable: the dispatch interface of a C++ class, declared as a table.
//
// A class lists its members in slot order, each with the functions that
// serve its get, let or call; the table answers Invoke by name (letter case
// ignored) and checks argument counts. Functions are plain function
// pointers (capture-free lambdas), so a table is built once per class and
// shared by every object of it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "wendro/dispatch.h"

namespace wendro {

template <class T>
class MemberTable {
 public:
  using Getter = Value (*)(T& self);
  using Letter = void (*)(T& self, const Value& value);
  using Method = Value (*)(T& self, std::span<Value> args);

  struct Member {
    Text name;
    Getter get = nullptr;
    Letter let = nullptr;
    Method call = nullptr;
    int min_args = 0;
    int max_args = 0;
  };

  static Member Property(Text name, Getter get, Letter let = nullptr) {
    return Member{std::move(name), get, let, nullptr, 0, 0};
  }
  static Member Function(Text name, int min_args, int max_args, Method call) {
    return Member{std::move(name), nullptr, nullptr, call, min_args, max_args};
  }

  MemberTable(std::initializer_list<Member> members) : members_(members) {
    for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(Fold(members_[i].name), i);
  }

  Value Invoke(T& self, TextView name, InvokeKind kind, std::span<Value> args) const {
    const Member& m = Find(name);
    if (m.call) {
      if (kind == InvokeKind::Let) throw AutomationError(ErrorNumber::WrongArgumentCount);
      CheckCount(args, m.min_args, m.max_args);
      return m.call(self, args);
    }
    if (kind == InvokeKind::Let) {
      if (!m.let || args.size() != 1) throw AutomationError(ErrorNumber::WrongArgumentCount);
      m.let(self, args[0]);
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
  std::unordered_map<std::u16string, std::size_t> index_;
};

}  // namespace wendro

// DynamicObject: an object whose members are given at run time.
//
// Hosts and tests use it to stand for forms and controls: plain properties
// hold a Value, computed properties and methods are functions. An observer
// may watch every member access in order.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "wendro/dispatch.h"

namespace wendro {

class DynamicObject : public Dispatch {
 public:
  using Method = std::function<Value(std::span<Value> args)>;
  using Observer =
      std::function<void(TextView member, InvokeKind kind, std::span<const Value> args)>;

  explicit DynamicObject(Text class_name = u"Object") : class_name_(std::move(class_name)) {}
  static std::shared_ptr<DynamicObject> create(Text class_name = u"Object") {
    return std::make_shared<DynamicObject>(std::move(class_name));
  }

  // A stored property: get returns the value, let replaces it.
  void SetProperty(const Text& name, Value value);
  // The stored value of a property (Empty when there is none).
  Value Property(const Text& name) const;
  // A method (also reachable as a property get with arguments).
  void DefineMethod(const Text& name, Method method);
  // A computed property: get calls `get` with the index arguments; let calls
  // `let` with the index arguments followed by the new value.
  void DefineProperty(const Text& name, Method get, Method let);
  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  Text ClassName() const override { return class_name_; }
  Value Invoke(TextView member, InvokeKind kind, std::span<Value> args) override;
  std::vector<Text> MemberNames() const override;
  MemberKind KindOf(TextView member) const override;

 private:
  struct Member {
    Text name;  // as first defined
    Value value;
    Method get, let, call;
  };
  Member* Find(TextView name);
  const Member* Find(TextView name) const;
  Member& Define(const Text& name);

  Text class_name_;
  std::map<std::u16string, Member> members_;  // keyed by the ASCII-folded name
  std::vector<Text> order_;
  Observer observer_;
};

}  // namespace wendro

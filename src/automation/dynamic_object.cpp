// DynamicObject: members in a map keyed by the folded name.
#include "wendro/dynamic_object.h"

namespace wendro {
namespace {

std::u16string Fold(TextView name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = AsciiLower(c);
  return folded;
}

}  // namespace

DynamicObject::Member& DynamicObject::Define(const Text& name) {
  auto [it, inserted] = members_.try_emplace(Fold(name));
  if (inserted) {
    it->second.name = name;
    order_.push_back(name);
  }
  return it->second;
}

DynamicObject::Member* DynamicObject::Find(TextView name) {
  auto it = members_.find(Fold(name));
  return it == members_.end() ? nullptr : &it->second;
}

const DynamicObject::Member* DynamicObject::Find(TextView name) const {
  auto it = members_.find(Fold(name));
  return it == members_.end() ? nullptr : &it->second;
}

void DynamicObject::SetProperty(const Text& name, Value value) {
  Define(name).value = std::move(value);
}

Value DynamicObject::Property(const Text& name) const {
  const Member* m = Find(name);
  return m ? m->value : Value();
}

void DynamicObject::DefineMethod(const Text& name, Method method) {
  Define(name).call = std::move(method);
}

void DynamicObject::DefineProperty(const Text& name, Method get, Method let) {
  Member& m = Define(name);
  m.get = std::move(get);
  m.let = std::move(let);
}

Value DynamicObject::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  if (observer_) observer_(member, kind, args);
  Member* m = Find(member);
  if (!m) {
    throw AutomationError(ErrorNumber::MemberNotSupported,
                          u"Object doesn't support this property or method: " + Text(member));
  }
  if (kind == InvokeKind::Let) {
    if (m->let) return m->let(args);
    if (m->call || args.size() != 1) throw AutomationError(ErrorNumber::WrongArgumentCount);
    m->value = args[0];
    return Value();
  }
  if (m->call) return m->call(args);
  if (m->get) return m->get(args);
  if (!args.empty()) throw AutomationError(ErrorNumber::WrongArgumentCount);
  return m->value;
}

std::vector<Text> DynamicObject::MemberNames() const {
  return order_;
}

MemberKind DynamicObject::KindOf(TextView member) const {
  const Member* m = Find(member);
  if (!m) return MemberKind::Unknown;
  return m->call ? MemberKind::Method : MemberKind::Property;
}

}  // namespace wendro

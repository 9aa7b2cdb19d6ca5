// Caller-side helpers of the dispatch interface.
#include "wendro/dispatch.h"

namespace wendro {
namespace {

Dispatch& Require(const ObjectRef& object) {
  if (!object) throw AutomationError(ErrorNumber::ObjectNotSet);
  return *object;
}

}  // namespace

MemberKind Dispatch::KindOf(TextView) const {
  return MemberKind::Unknown;
}

Value GetProperty(const ObjectRef& object, TextView name) {
  return Require(object).Invoke(name, InvokeKind::Get, {});
}

Value GetProperty(const ObjectRef& object, TextView name, std::span<Value> index) {
  return Require(object).Invoke(name, InvokeKind::Get, index);
}

void LetProperty(const ObjectRef& object, TextView name, Value value) {
  Require(object).Invoke(name, InvokeKind::Let, std::span<Value>(&value, 1));
}

Value CallMethod(const ObjectRef& object, TextView name, std::span<Value> args) {
  return Require(object).Invoke(name, InvokeKind::Call, args);
}

Value CallMethod(const ObjectRef& object, TextView name, std::initializer_list<Value> args) {
  std::vector<Value> copies(args);
  return Require(object).Invoke(name, InvokeKind::Call, copies);
}

const Value& ArgumentAt(std::span<Value> args, std::size_t index) {
  static const Value missing = Value::Missing();
  return index < args.size() ? args[index] : missing;
}

}  // namespace wendro

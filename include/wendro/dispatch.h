// Dispatch: access to an object's members by name at run time.
//
// Every public class implements Dispatch, so a late-bound host (a script, the
// Python module, the helper class reaching a host's form) can get and let its
// properties and call its methods by name, letter case ignored. Host objects
// (forms, controls) are any Dispatch as well.
//
// Arguments travel as a span of Values that the call may change: that is how
// by-reference parameters return their new value. An optional argument that
// the caller leaves out is either absent from the end of the span or
// Value::Missing(). For a let, the new value is the last element of the span,
// after any index arguments.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "wendro/error.h"
#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {

enum class InvokeKind : uint8_t {
  Get,   // property get (also accepted for methods, as late binding always did)
  Let,   // property let/set: the value is the last argument
  Call,  // method call (also accepted for property gets)
};

// What a member name stands for. Hosts whose syntax tells a property read
// from a method reference (a Python attribute) ask before they invoke, since
// a get of a method calls it.
enum class MemberKind : uint8_t {
  Unknown,  // no such member, or the object cannot tell
  Property,
  Method,
};

class Dispatch : public std::enable_shared_from_this<Dispatch> {
 public:
  virtual ~Dispatch() = default;

  // The class name under which the object was created ("CField").
  virtual Text ClassName() const = 0;

  // Invokes a member. Unknown member: 438. Wrong argument count: 450.
  virtual Value Invoke(TextView member, InvokeKind kind, std::span<Value> args) = 0;

  // The published member names in slot order (each once).
  virtual std::vector<Text> MemberNames() const = 0;

  // The kind of a member, letter case ignored.
  virtual MemberKind KindOf(TextView member) const;
};

// Caller-side helpers. Each fails with 91 when the object is missing.
Value GetProperty(const ObjectRef& object, TextView name);
Value GetProperty(const ObjectRef& object, TextView name, std::span<Value> index);
void LetProperty(const ObjectRef& object, TextView name, Value value);
Value CallMethod(const ObjectRef& object, TextView name, std::span<Value> args);
Value CallMethod(const ObjectRef& object, TextView name, std::initializer_list<Value> args = {});

// The argument at a position, or Missing when the caller left it out.
const Value& ArgumentAt(std::span<Value> args, std::size_t index);
inline bool HasArgument(std::span<Value> args, std::size_t index) {
  return index < args.size() && !args[index].IsMissing();
}

}  // namespace wendro

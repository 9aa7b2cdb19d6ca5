// The lists of the schema model as dispatch passes them: a list of names
// (key columns, enum labels) or of records (foreign keys, indexes, checks)
// is an array with lower bound 0, which Python sees as a list. A let takes
// any array, or Empty for no entries; an entry of another kind fails with
// type mismatch (13) and leaves the list as it was.
#pragma once

#include <memory>
#include <vector>

#include "wendro/error.h"
#include "wendro/value.h"

namespace wendro {

Value TextListValue(const std::vector<Text>& list);
std::vector<Text> TextListFrom(const Value& value);

template <class T>
Value ObjectListValue(const std::vector<std::shared_ptr<T>>& list) {
  ValueArray array;
  for (const auto& item : list) array.items.emplace_back(ObjectRef(item));
  return Value(std::move(array));
}

template <class T>
std::vector<std::shared_ptr<T>> ObjectListFrom(const Value& value) {
  std::vector<std::shared_ptr<T>> list;
  if (value.IsEmpty()) return list;
  if (value.Kind() != ValueKind::Array) throw AutomationError(ErrorNumber::TypeMismatch);
  for (const Value& item : value.AsArray().items) {
    auto object =
        item.Kind() == ValueKind::Object ? std::dynamic_pointer_cast<T>(item.AsObject()) : nullptr;
    if (!object) throw AutomationError(ErrorNumber::TypeMismatch);
    list.push_back(std::move(object));
  }
  return list;
}

}  // namespace wendro

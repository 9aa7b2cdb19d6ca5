/*
 * Turns text lists into dispatch arrays and back; reading fills a new list and throws before
 * returning it, so a setter fed from it never sees a partial result.
 */
#include "schema/dispatch_lists.h"

#include "wendro/locale.h"

namespace wendro {

Value TextListValue(const std::vector<Text>& list) {
  ValueArray array;
  for (const Text& item : list) array.items.emplace_back(item);
  return Value(std::move(array));
}

std::vector<Text> TextListFrom(const Value& value) {
  std::vector<Text> list;
  if (value.IsEmpty()) return list;
  if (value.Kind() != ValueKind::Array) throw AutomationError(ErrorNumber::TypeMismatch);
  for (const Value& item : value.AsArray().items)
    list.push_back(GeneralText(item, *Locale::Default()));
  return list;
}

}  // namespace wendro

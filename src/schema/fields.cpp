// CFields: the ordered list of fields, with the index rules of the object
// model's collections.
#include <cmath>

#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {

// A null pointer stands for a new field from CField::create(), so this call never puts a null
// entry into the list.
void CFields::Add(std::shared_ptr<CField> field) {
  fields_->push_back(field ? std::move(field) : CField::create());
}

// Turns a one-based index into a vector offset, or throws; Item and Remove rely on it for all
// their range checking. With three fields, 3 gives offset 2, while 0 and 4 are out of range.
std::size_t CFields::Position(const Value& index) const {
  int32_t position = 0;
  switch (index.Kind()) {
    case ValueKind::Integer16:
      position = index.AsInteger16();
      break;
    case ValueKind::Integer32:
      position = index.AsInteger32();
      break;
    case ValueKind::Boolean:
      // True counts as -1 and False as 0, so a Boolean always ends as out of range, not as an
      // invalid call.
      position = index.AsBoolean() ? -1 : 0;
      break;
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency: {
      double d = ToDouble(index, *Locale::Default());
      // In the default rounding mode halves go to the even neighbour: 2.5 selects entry 2 and 3.5
      // selects entry 4.
      double r = std::nearbyint(d);
      // Checked before the cast, because converting a double that does not fit an int32_t is
      // undefined. The negated form also refuses NaN, for which both comparisons are false.
      if (!(r >= 1 && r <= static_cast<double>(fields_->size()))) {
        throw AutomationError(ErrorNumber::SubscriptOutOfRange);
      }
      position = static_cast<int32_t>(r);
      break;
    }
    default:
      // Text is a key, and no entry has one; nothing else selects an entry.
      throw AutomationError(ErrorNumber::InvalidProcedureCall);
  }
  if (position < 1 || static_cast<std::size_t>(position) > fields_->size()) {
    throw AutomationError(ErrorNumber::SubscriptOutOfRange);
  }
  return static_cast<std::size_t>(position - 1);
}

void CFields::Remove(const Value& index) {
  fields_->erase(fields_->begin() + static_cast<std::ptrdiff_t>(Position(index)));
}

void CFields::Clear() {
  // Installs a new vector and leaves the old one unemptied, so another holder of the old pointer
  // keeps its entries. Remove, in contrast, changes the shared vector itself.
  fields_ = std::make_shared<std::vector<std::shared_ptr<CField>>>();
}

std::shared_ptr<CField> CFields::Item(const Value& index) const {
  return (*fields_)[Position(index)];
}

void CFields::CountOverflow() {
  throw AutomationError(ErrorNumber::Overflow);
}

namespace {

using Table = MemberTable<CFields>;

std::shared_ptr<CField> FieldArgument(const Value& v) {
  // A missing or Empty argument gives null, which Add turns into a new field; an object of another
  // class is a type mismatch.
  if (v.IsMissing() || v.IsEmpty()) return nullptr;
  ObjectRef object = ToObject(v);
  if (!object) return nullptr;
  auto field = std::dynamic_pointer_cast<CField>(object);
  if (!field) throw AutomationError(ErrorNumber::TypeMismatch);
  return field;
}

}  // namespace

const MemberTable<CFields>& CFields::Members() const {
  static const Table table{
      Table::Function(u"Add", 0, 1,
                      [](CFields& f, std::span<Value> a) {
                        f.Add(FieldArgument(ArgumentAt(a, 0)));
                        return Value();
                      }),
      Table::Function(u"Remove", &CFields::Remove),
      Table::Function(u"Clear", &CFields::Clear),
      Table::Function(u"Item", &CFields::Item),
      Table::Property(u"Count", &CFields::Count),
  };
  return table;
}

}  // namespace wendro

// The type table and the three look-ups in it.
#include "vars/type_translation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/sorted_table.h"
#include "wendro/locale.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

// How the declaration of a type is written.
enum class Declaration {
  kBare,     // the type name alone
  kSized,    // name(DefinedSize)
  kDecimal,  // name(DefinedSize) with scale 0, else name(Precision,NumericScale)
};

struct TypeRow {
  TextView name;  // lower case; the table is sorted by it
  Declaration declaration;
  TextView data_type_name;
  TextView prefix;
};

constexpr auto kTypes = std::to_array<TypeRow>({
    {u"binary", Declaration::kSized, u"Variant", u"var"},
    {u"bit", Declaration::kBare, u"Byte", u"byt"},
    {u"char", Declaration::kSized, u"String", u"str"},
    {u"datetime", Declaration::kBare, u"Date", u"dat"},
    {u"decimal", Declaration::kDecimal, u"Single", u"sgl"},
    {u"float", Declaration::kBare, u"Double", u"dbl"},
    {u"image", Declaration::kBare, u"Variant", u"var"},
    {u"int", Declaration::kBare, u"Long", u"lng"},
    {u"money", Declaration::kBare, u"Currency", u"cur"},
    {u"nchar", Declaration::kSized, u"String", u"str"},
    {u"ntext", Declaration::kBare, u"Variant", u"var"},
    {u"numeric", Declaration::kDecimal, u"Double", u"dbl"},
    {u"nvarchar", Declaration::kSized, u"String", u"str"},
    {u"real", Declaration::kBare, u"Double", u"dbl"},
    {u"smalldatetime", Declaration::kBare, u"Date", u"dat"},
    {u"smallint", Declaration::kBare, u"Integer", u"int"},
    {u"smallmoney", Declaration::kBare, u"Currency", u"cur"},
    {u"text", Declaration::kBare, u"Variant", u"var"},
    {u"timestamp", Declaration::kBare, u"Date", u"dat"},
    {u"tinyint", Declaration::kBare, u"Integer", u"int"},
    {u"uniqueidentifier", Declaration::kBare, u"Double", u"dbl"},
    {u"varbinary", Declaration::kSized, u"Variant", u"var"},
    {u"varchar", Declaration::kSized, u"String", u"str"},
});

static_assert(SortedByName(kTypes, &TypeRow::name), "the types must be sorted by name, each once");

// Every name is made of the letters a to z only, so setting bit 0x20 of a
// character folds it exactly: (c | 0x20) equals such a letter only for the
// letter and its capital, whatever else c may be.
constexpr bool LettersOnly(TextView name) {
  return std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'a' && c <= u'z'; });
}
static_assert(std::all_of(kTypes.begin(), kTypes.end(),
                          [](const TypeRow& row) { return LettersOnly(row.name); }),
              "type names are made of the letters a to z");

constexpr std::size_t kShortestName = ShortestName(kTypes, &TypeRow::name);
constexpr std::size_t kLongestName = LongestName(kTypes, &TypeRow::name);

constexpr uint32_t Folded(char16_t c) {
  return static_cast<char16_t>(c | 0x20);
}

// A type is found in two steps: the length and the folded first and last
// letters pick the one row the name can be (no two rows share all three),
// then one folded comparison decides. The three are mixed into a key and a
// multiplier, searched for when compiling, spreads the rows' keys over a
// small table without two in one slot.
constexpr uint32_t KeyOf(TextView name) {
  return (Folded(name.front()) << 16) ^ Folded(name.back()) ^
         (static_cast<uint32_t>(name.size()) << 8);
}

constexpr int kSlotBits = 6;
using Slots = std::array<uint8_t, std::size_t{1} << kSlotBits>;  // row + 1; 0 for none

constexpr std::size_t SlotOf(uint32_t key, uint32_t multiplier) {
  return (key * multiplier) >> (32 - kSlotBits);
}

// The slots of the rows under a multiplier; nothing when two rows meet.
constexpr std::optional<Slots> SpreadRows(uint32_t multiplier) {
  Slots slots{};
  for (std::size_t row = 0; row < kTypes.size(); ++row) {
    uint8_t& slot = slots[SlotOf(KeyOf(kTypes[row].name), multiplier)];
    if (slot != 0) return std::nullopt;
    slot = static_cast<uint8_t>(row + 1);
  }
  return slots;
}

// The first odd multiplier from the golden ratio's on that gives every row
// a slot of its own; 0 when none of the first 100,000 does.
constexpr uint32_t SpreadingMultiplier() {
  for (uint32_t multiplier = 0x9E3779B1u, tries = 0; tries < 100000; multiplier += 2, ++tries) {
    if (SpreadRows(multiplier)) return multiplier;
  }
  return 0;
}

constexpr uint32_t kMultiplier = SpreadingMultiplier();
static_assert(kMultiplier != 0, "no multiplier gives each type name a slot of its own");
static_assert(kTypes.size() < 255, "a slot holds a row number in a byte");
constexpr Slots kSlots = *SpreadRows(kMultiplier);

// Characters read four or two at a time, wherever they lie.
uint64_t LoadFour(const char16_t* at) {
  uint64_t four;
  std::memcpy(&four, at, sizeof four);
  return four;
}
uint32_t LoadTwo(const char16_t* at) {
  uint32_t two;
  std::memcpy(&two, at, sizeof two);
  return two;
}

// Whether n characters (at least 3) are those of a lower-case name, their
// letters folded: four at a time, the last group overlapping the one
// before.
bool EqualsFolded(const char16_t* text, const char16_t* lower, std::size_t n) {
  constexpr uint64_t kFoldFour = 0x0020002000200020;
  constexpr uint32_t kFoldTwo = 0x00200020;
  if (n < 4) {
    return (LoadTwo(text) | kFoldTwo) == LoadTwo(lower) &&
           (LoadTwo(text + n - 2) | kFoldTwo) == LoadTwo(lower + n - 2);
  }
  for (std::size_t i = 0; i + 4 < n; i += 4) {
    if ((LoadFour(text + i) | kFoldFour) != LoadFour(lower + i)) return false;
  }
  return (LoadFour(text + n - 4) | kFoldFour) == LoadFour(lower + n - 4);
}

// The row of a type name, letter case ignored; nullptr for any other text.
const TypeRow* FindType(TextView sql_type) {
  if (sql_type.size() - kShortestName > kLongestName - kShortestName) return nullptr;
  const uint8_t slot = kSlots[SlotOf(KeyOf(sql_type), kMultiplier)];
  if (slot == 0) return nullptr;
  const TypeRow& row = kTypes[slot - 1];
  return row.name.size() == sql_type.size() &&
                 EqualsFolded(sql_type.data(), row.name.data(), sql_type.size())
             ? &row
             : nullptr;
}

int32_t IntegerProperty(const ObjectRef& object, TextView name) {
  return ToInteger32(GetProperty(object, name), *Locale::Default());
}

// The numbers a declaration shows after the name, "(50)" or "(18,2)", or
// none, written into a buffer of their own so that the declaration is
// appended in two copies.
class DeclaredNumbers {
 public:
  // Not "= default", which would clear the buffer when the value is made
  // with ().
  DeclaredNumbers() {}
  explicit DeclaredNumbers(int32_t size) {
    Put(u'(');
    PutInteger(size);
    Put(u')');
  }
  DeclaredNumbers(int32_t precision, int32_t scale) {
    Put(u'(');
    PutInteger(precision);
    Put(u',');
    PutInteger(scale);
    Put(u')');
  }

  TextView View() const { return TextView(chars_.data(), size_); }

 private:
  void Put(char16_t c) { chars_[size_++] = c; }

  void PutInteger(int32_t value) {
    // The magnitude in unsigned arithmetic, so that the most negative value
    // has one too.
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
      Put(u'-');
      magnitude = 0u - magnitude;
    }
    std::array<char16_t, 10> reversed;
    std::size_t n = 0;
    do {
      reversed[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) Put(reversed[--n]);
  }

  // "(", a sign and ten digits, ",", a sign and ten digits, ")".
  std::array<char16_t, 25> chars_;
  std::size_t size_ = 0;
};

// The numbers that a type of that row shows: the size, or the precision
// and scale, as its kind of declaration says.
DeclaredNumbers NumbersOf(const TypeRow& row, int32_t defined_size, int32_t precision,
                          int32_t scale) {
  switch (row.declaration) {
    case Declaration::kBare:
      return DeclaredNumbers();
    case Declaration::kSized:
      return DeclaredNumbers(defined_size);
    case Declaration::kDecimal:
      return scale == 0 ? DeclaredNumbers(defined_size) : DeclaredNumbers(precision, scale);
  }
  return DeclaredNumbers();
}

}  // namespace

Text TranslateTypeSQL(const ObjectRef& descriptor, int16_t field_index) {
  ObjectRef fields = ToObject(GetProperty(descriptor, u"Fields"));
  ObjectRef field = ToObject(CallMethod(fields, u"Item", {Value(field_index)}));
  Text type = GeneralText(GetProperty(field, u"StringType"), *Locale::Default());
  const TypeRow* row = FindType(type);
  if (!row) return Text();
  // The numbers are read only when the type's declaration shows them, as
  // a late-bound host object may fail on a member it does not need.
  switch (row->declaration) {
    case Declaration::kBare:
      break;
    case Declaration::kSized:
      type += DeclaredNumbers(IntegerProperty(field, u"DefinedSize")).View();
      break;
    case Declaration::kDecimal:
      if (int32_t scale = IntegerProperty(field, u"NumericScale"); scale != 0) {
        type += DeclaredNumbers(IntegerProperty(field, u"Precision"), scale).View();
      } else {
        type += DeclaredNumbers(IntegerProperty(field, u"DefinedSize")).View();
      }
      break;
  }
  return type;
}

void AppendTypeDeclaration(Text& out, TextView type, int32_t defined_size, int32_t precision,
                           int32_t scale) {
  const TypeRow* row = FindType(type);
  if (!row) return;
  out += type;
  if (row->declaration != Declaration::kBare) {
    out += NumbersOf(*row, defined_size, precision, scale).View();
  }
}

Text DeclareType(TextView type, int32_t defined_size, int32_t precision, int32_t scale) {
  Text declaration;
  AppendTypeDeclaration(declaration, type, defined_size, precision, scale);
  return declaration;
}

Text DataTypeName(TextView sql_type) {
  const TypeRow* row = FindType(sql_type);
  return row ? Text(row->data_type_name) : Text();
}

Text DataTypePrefix(TextView sql_type) {
  const TypeRow* row = FindType(TrimSpaces(sql_type));
  return row ? Text(row->prefix) : Text();
}

}  // namespace wendro

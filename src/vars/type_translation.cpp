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
// Names are compared and copied in at most four words of four characters.
static_assert(kShortestName >= 3 && kLongestName <= 16, "a type name has 3 to 16 characters");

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

// The row of each slot, or nullptr: what a look-up reads.
constexpr std::array<const TypeRow*, std::tuple_size_v<Slots>> RowsOfSlots(const Slots& slots) {
  std::array<const TypeRow*, std::tuple_size_v<Slots>> rows{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    rows[i] = slots[i] == 0 ? nullptr : &kTypes[slots[i] - 1];
  }
  return rows;
}
constexpr auto kRowOfSlot = RowsOfSlots(*SpreadRows(kMultiplier));

// Characters read and written four or two at a time, wherever they lie.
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
void StoreFour(char16_t* at, uint64_t four) {
  std::memcpy(at, &four, sizeof four);
}
void StoreTwo(char16_t* at, uint32_t two) {
  std::memcpy(at, &two, sizeof two);
}

// Whether n characters (3 to 16) are those of a lower-case name, their
// letters folded: in words of four, the last overlapping the one before;
// two of two for three characters.
[[gnu::always_inline]] inline bool EqualsFolded(const char16_t* text, const char16_t* lower,
                                                std::size_t n) {
  constexpr uint32_t kFoldTwo = 0x00200020;
  if (n < 4) {
    return (LoadTwo(text) | kFoldTwo) == LoadTwo(lower) &&
           (LoadTwo(text + n - 2) | kFoldTwo) == LoadTwo(lower + n - 2);
  }
  const auto same_four = [text, lower](std::size_t at) {
    constexpr uint64_t kFoldFour = 0x0020002000200020;
    return (LoadFour(text + at) | kFoldFour) == LoadFour(lower + at);
  };
  return (n <= 4 || same_four(0)) && (n <= 8 || same_four(4)) && (n <= 12 || same_four(8)) &&
         same_four(n - 4);
}

// The row of a type name, letter case ignored; nullptr for any other text.
// (Inline where it is used: a declaration's whole cost is a few times its
// call's.)
[[gnu::always_inline]] inline const TypeRow* FindType(TextView sql_type) {
  if (sql_type.size() - kShortestName > kLongestName - kShortestName) return nullptr;
  const TypeRow* row = kRowOfSlot[SlotOf(KeyOf(sql_type), kMultiplier)];
  return row && row->name.size() == sql_type.size() &&
                 EqualsFolded(sql_type.data(), row->name.data(), sql_type.size())
             ? row
             : nullptr;
}

int32_t IntegerProperty(const ObjectRef& object, TextView name) {
  return ToInteger32(GetProperty(object, name), *Locale::Default());
}

// Copies a row's name as the field gives it (3 to kLongestName
// characters) in words of four, the last overlapping the one before; two
// of two for a name of three. Gives the end of the copy. (Written out
// rather than as a loop, which the compiler would make a library call.)
char16_t* CopyName(char16_t* to, TextView name) {
  const char16_t* from = name.data();
  const std::size_t n = name.size();
  if (n < 4) {
    StoreTwo(to, LoadTwo(from));
    StoreTwo(to + n - 2, LoadTwo(from + n - 2));
    return to + n;
  }
  if (n > 4) StoreFour(to, LoadFour(from));
  if (n > 8) StoreFour(to + 4, LoadFour(from + 4));
  if (n > 12) StoreFour(to + 8, LoadFour(from + 8));
  StoreFour(to + n - 4, LoadFour(from + n - 4));
  return to + n;
}

// "00" to "99": the digits of each number below 100.
constexpr auto kDigitPairs = [] {
  std::array<char16_t, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char16_t>(u'0' + i / 10);
    pairs[2 * i + 1] = static_cast<char16_t>(u'0' + i % 10);
  }
  return pairs;
}();

// Writes the integer, with its sign when it is negative; gives the end.
char16_t* PutInteger(char16_t* at, int32_t value) {
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *at++ = u'-';
    magnitude = 0u - magnitude;
  }
  // The digits are counted first and then written from the last ones
  // back, two at a time.
  std::size_t digits = 1;
  for (uint64_t bound = 10; magnitude >= bound; bound *= 10) ++digits;
  char16_t* const end = at + digits;
  char16_t* digit = end;
  for (; magnitude >= 100; magnitude /= 100) {
    digit -= 2;
    StoreTwo(digit, LoadTwo(&kDigitPairs[2 * (magnitude % 100)]));
  }
  if (magnitude >= 10) {
    StoreTwo(digit - 2, LoadTwo(&kDigitPairs[2 * magnitude]));
  } else {
    digit[-1] = static_cast<char16_t>(u'0' + magnitude);
  }
  return end;
}

// The longest declaration: the name, "(", a sign and ten digits, ",", a
// sign and ten digits, ")".
constexpr std::size_t kLongestDeclaration = kLongestName + 25;

// Appends the declaration of a type of that row: its name as the field
// gives it, then the numbers its kind of declaration shows, "(50)" or
// "(18,2)". The numbers are read (called) only when the declaration shows
// them, the scale before the precision, as a late-bound host object may
// fail on a member it does not need. A declaration with numbers is made
// in a buffer of its own, without a library call, and appended in one
// copy.
template <class Size, class Precision, class Scale>
void AppendDeclaration(Text& out, const TypeRow& row, TextView type, Size size, Precision precision,
                       Scale scale) {
  if (row.declaration == Declaration::kBare) {
    out += type;
    return;
  }
  std::array<char16_t, kLongestDeclaration> chars;
  char16_t* end = CopyName(chars.data(), type);
  *end++ = u'(';
  const int32_t shown_scale = row.declaration == Declaration::kDecimal ? scale() : 0;
  if (shown_scale != 0) {
    end = PutInteger(end, precision());
    *end++ = u',';
    end = PutInteger(end, shown_scale);
  } else {
    end = PutInteger(end, size());
  }
  *end++ = u')';
  out.append(chars.data(), static_cast<std::size_t>(end - chars.data()));
}

}  // namespace

Text TranslateTypeSQL(const ObjectRef& descriptor, int16_t field_index) {
  ObjectRef fields = ToObject(GetProperty(descriptor, u"Fields"));
  ObjectRef field = ToObject(CallMethod(fields, u"Item", {Value(field_index)}));
  const Text type = GeneralText(GetProperty(field, u"StringType"), *Locale::Default());
  const TypeRow* row = FindType(type);
  if (!row) return Text();
  Text declaration;
  AppendDeclaration(
      declaration, *row, type, [&] { return IntegerProperty(field, u"DefinedSize"); },
      [&] { return IntegerProperty(field, u"Precision"); },
      [&] { return IntegerProperty(field, u"NumericScale"); });
  return declaration;
}

void AppendTypeDeclaration(Text& out, TextView type, int32_t defined_size, int32_t precision,
                           int32_t scale) {
  if (const TypeRow* row = FindType(type)) {
    AppendDeclaration(
        out, *row, type, [=] { return defined_size; }, [=] { return precision; },
        [=] { return scale; });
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

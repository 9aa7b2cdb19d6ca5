/*
 * Checks fields and their collection through the typed interface: how IsPK and IsNull affect each
 * other, how an index is converted, and who keeps a field alive. ErrorOf gives the number of the
 * error a call raises, here 5 for an index of an unusable type, 9 for a position outside the
 * collection and 6 for a count too large to return. Most collection tests start from ThreeFields,
 * which puts A, B and C at positions 1 to 3.
 */
#include <gtest/gtest.h>

#include "support/error_of.h"
#include "support/text_printing.h"
#include "wendro/schema.h"

namespace wendro {
namespace {

std::shared_ptr<CFields> ThreeFields() {
  auto fields = CFields::create();
  for (const char16_t* name : {u"A", u"B", u"C"}) {
    auto f = CField::create();
    f->Name(name);
    fields->Add(f);
  }
  return fields;
}

TEST(CField, NewFieldIsEmpty) {
  auto fields = CFields::create();
  fields->Add();
  ASSERT_EQ(fields->Count(), 1);
  auto f = fields->Item(Value(1));
  EXPECT_EQ(f->Name(), u"");
  EXPECT_EQ(f->TypeParam(), enmTypeParam::NoParam);
  EXPECT_FALSE(f->IsNull());
  EXPECT_FALSE(f->IsPK());
}

// A key is never nullable, whichever setter runs last. Clearing IsPK writes IsNull as a side
// effect, so a field that is neither key nor nullable needs IsPK(false) first and IsNull(false)
// after it.
TEST(CField, KeyAndNullableSettersDependOnOrder) {
  struct Step {
    bool set_pk_first;
    bool pk, null;
    bool expect_null;
  };
  const Step steps[] = {
      {false, true, true, false},   // IsNull true, then IsPK true
      {true, true, true, false},    // IsPK true, then IsNull true
      {true, false, false, false},  // IsPK false makes it nullable, IsNull false then wins
  };
  for (const Step& s : steps) {
    auto f = CField::create();
    if (s.set_pk_first) {
      f->IsPK(s.pk);
      f->IsNull(s.null);
    } else {
      f->IsNull(s.null);
      f->IsPK(s.pk);
    }
    EXPECT_EQ(f->IsNull(), s.expect_null);
  }
  auto f = CField::create();
  f->IsPK(false);
  EXPECT_TRUE(f->IsNull()) << "clearing IsPK makes the field nullable";
}

TEST(CFields, SharesFieldsByReference) {
  auto fields = CFields::create();
  auto f = CField::create();
  fields->Add(f);
  fields->Add(f);
  EXPECT_EQ(fields->Count(), 2);
  // Both entries refer to one field, so a rename through position 1 shows at position 2.
  fields->Item(Value(1))->Name(u"changed");
  EXPECT_EQ(fields->Item(Value(2))->Name(), u"changed");
}

TEST(CFields, RemoveShiftsLaterEntries) {
  auto fields = ThreeFields();
  fields->Remove(Value(1));
  EXPECT_EQ(fields->Count(), 2);
  EXPECT_EQ(fields->Item(Value(1))->Name(), u"B");
}

TEST(CFields, IndexConversion) {
  auto fields = ThreeFields();
  EXPECT_EQ(fields->Item(Value(1.5))->Name(), u"B");  // half to even: 2
  EXPECT_EQ(fields->Item(Value(2.5))->Name(), u"B");  // half to even: 2
  EXPECT_EQ(fields->Item(Value(int16_t{3}))->Name(), u"C");
  // Currency counts ten-thousandths, so 25000 is 2.5, which rounds to 2 like the double above.
  EXPECT_EQ(fields->Item(Value(Currency{25000}))->Name(), u"B");
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value(u"A")); }), 5) << "a text index is a key";
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value(u"1")); }), 5);
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value()); }), 5);
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value(0)); }), 9);
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value(4)); }), 9);
  EXPECT_EQ(ErrorOf([&] { fields->Item(Value(true)); }), 9) << "true is -1";
  EXPECT_EQ(ErrorOf([&] { fields->Remove(Value(4)); }), 9);
  EXPECT_EQ(fields->Count(), 3) << "a failed Remove changes nothing";
}

TEST(CFields, ClearKeepsEarlierReferencesAlive) {
  auto fields = ThreeFields();
  // This reference keeps B alive; Clear drops only the references the collection holds.
  auto kept = fields->Item(Value(2));
  fields->Clear();
  EXPECT_EQ(fields->Count(), 0);
  EXPECT_EQ(kept->Name(), u"B");
}

TEST(CFields, CountOverflowsBeyondSixteenBits) {
  auto fields = CFields::create();
  auto f = CField::create();
  // Adding one field again and again reaches the 16-bit limit without creating 32767 objects.
  for (int i = 0; i < 32767; ++i) fields->Add(f);
  EXPECT_EQ(fields->Count(), 32767);
  // Add accepts one entry more than Count can express; the error comes only when Count is read.
  fields->Add(f);
  EXPECT_EQ(ErrorOf([&] { fields->Count(); }), 6);
}

}  // namespace
}  // namespace wendro

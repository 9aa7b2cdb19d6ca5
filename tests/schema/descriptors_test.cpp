/*
 * Checks the descriptors of tables, views, procedures, fields and keys, first through typed
 * accessors and then by name, as a late-bound host reaches them. The tests by name create an
 * object with CreateObject and go on through LetProperty, GetProperty and CallMethod, where names
 * match in any case and values are converted or refused on the way in. A refusal is an
 * AutomationError, and several tests compare its number: 6 for a number that is too large, 13 for
 * a value of the wrong kind. Objects and collections are shared by reference, so a change through
 * one holder shows in the others.
 */
#include <gtest/gtest.h>

#include "support/text_printing.h"
#include "wendro/wendro.h"

namespace wendro {
namespace {

TEST(Descriptors, NewTableIsEmpty) {
  auto t = CTable::create();
  EXPECT_EQ(t->Name(), u"");
  EXPECT_EQ(t->TypeTable(), u"");
  EXPECT_EQ(t->Owner(), u"");
  EXPECT_EQ(t->CreateDate(), u"");
  EXPECT_EQ(t->Fields()->Count(), 0);
}

TEST(Descriptors, SharedFieldsShowInBoth) {
  auto a = CTable::create();
  auto b = CTable::create();
  // Hands over the collection itself and not a copy, so the field added through a is counted
  // through b.
  b->Fields(a->Fields());
  a->Fields()->Add();
  EXPECT_EQ(b->Fields()->Count(), 1);
}

TEST(Descriptors, CreateDateIsFreeText) {
  auto v = CView::create();
  v->CreateDate(u"not a date");
  EXPECT_EQ(v->CreateDate(), u"not a date");
}

// Each class by name, with its kind property under its own name.
TEST(Descriptors, CreatedAndDrivenByName) {
  // Class names work with or without the "Wendro." prefix and in any case. The kind property has a
  // different name in each class, so it is part of the table.
  const struct {
    const char16_t* class_name;
    const char16_t* kind_property;
  } classes[] = {{u"Wendro.CTable", u"TypeTable"},
                 {u"CVIEW", u"typeview"},
                 {u"wendro.cproc", u"TypeProcedure"}};
  for (const auto& c : classes) {
    ObjectRef object = CreateObject(c.class_name);
    LetProperty(object, u"name", Value(u"Orders"));
    LetProperty(object, c.kind_property, Value(u"KIND"));
    LetProperty(object, u"Owner", Value(u"dbo"));
    EXPECT_EQ(GetProperty(object, u"NAME"), Value(u"Orders"));
    EXPECT_EQ(GetProperty(object, c.kind_property), Value(u"KIND"));
    ObjectRef fields = GetProperty(object, u"Fields").AsObject();
    CallMethod(fields, u"Add");
    EXPECT_EQ(GetProperty(fields, u"Count"), Value(int16_t{1}));
    // An unknown name must raise an error; it is neither ignored nor added as a new property.
    EXPECT_THROW(GetProperty(object, u"TypeSomething"), AutomationError);
  }
}

TEST(Descriptors, FieldDrivenByName) {
  ObjectRef field = CreateObject(u"CField");
  LetProperty(field, u"IsNull", Value(true));
  // -1 counts as true. Making the field a key also clears the IsNull set just before, which the
  // next line checks.
  LetProperty(field, u"ispk", Value(-1));
  EXPECT_EQ(GetProperty(field, u"IsNull"), Value(false));
  // The setter takes an enum member's name as text, while the getter gives back its number, here
  // 2.
  LetProperty(field, u"TypeParam", Value(u"ParamOutput"));
  EXPECT_EQ(GetProperty(field, u"TypeParam"), Value(2));
  LetProperty(field, u"DefinedSize", Value(50.0));
  EXPECT_EQ(GetProperty(field, u"DefinedSize"), Value(50));
  try {
    // 40000 is above 32767, the largest signed 16-bit number, and has to raise an error instead of
    // wrapping to a negative precision.
    LetProperty(field, u"Precision", Value(40000));
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 6);
  }

  ObjectRef fields = CreateObject(u"CFields");
  std::vector<Value> args{Value(field)};
  CallMethod(fields, u"Add", args);
  std::vector<Value> index{Value(1)};
  // Positions start at 1, and Item returns the very object that was added, not a copy.
  EXPECT_EQ(CallMethod(fields, u"Item", index).AsObject(), field);
  EXPECT_THROW(CreateObject(u"Wendro.CNothing"), AutomationError);
}

// The members that came after the first eleven keep their slots after them
// and take what a late-bound host lets, lists as arrays.
TEST(Descriptors, ModelMembersAfterTheFirstDrivenByName) {
  ObjectRef field = CreateObject(u"CField");
  std::vector<Text> names = field->MemberNames();
  ASSERT_EQ(names.size(), 22u);
  // Index 10 is the eleventh name and 11 the first later one. A member inserted among the first
  // eleven would push TypeParam on and fail here, so new members belong at the end.
  EXPECT_EQ(names[10], u"TypeParam");
  EXPECT_EQ(names[11], u"NativeType");
  EXPECT_EQ(names[21], u"ForeignField");
  for (const char16_t* text : {u"NativeType", u"DefaultValue", u"Comment", u"ForeignKey",
                               u"ForeignOwner", u"ForeignTable", u"ForeignField"}) {
    EXPECT_EQ(GetProperty(field, text), Value(u"")) << ToUtf8(text);
    // A number given to a text property is stored as its text, so 7 reads back as "7".
    LetProperty(field, text, Value(int16_t{7}));
    EXPECT_EQ(GetProperty(field, text), Value(u"7")) << ToUtf8(text);
  }
  for (const char16_t* flag : {u"IsComputed", u"isunique", u"IsArray"}) {
    EXPECT_EQ(GetProperty(field, flag), Value(false));
    LetProperty(field, flag, Value(-1));
    EXPECT_EQ(GetProperty(field, flag), Value(true));
  }
  ValueArray labels;
  // The items are converted one by one: the number 2 is read back as the text "2".
  labels.items = {Value(u"low"), Value(int16_t{2})};
  LetProperty(field, u"EnumValues", Value(labels));
  Value value = GetProperty(field, u"EnumValues");
  const ValueArray& read = value.AsArray();
  ASSERT_EQ(read.items.size(), 2u);
  EXPECT_EQ(read.items[1], Value(u"2"));
  try {
    // A lone text is not wrapped into a list of one, as it would be in a project file; it is
    // refused with 13.
    LetProperty(field, u"EnumValues", Value(u"low"));
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 13);
  }
}

TEST(Descriptors, TableListsHoldRecordsOfTheirClassOnly) {
  ObjectRef table = CreateObject(u"CTable");
  ObjectRef key = CreateObject(u"CForeignKey");
  LetProperty(key, u"Name", Value(u"fk_customer"));
  ValueArray columns;
  columns.items = {Value(u"customer_id")};
  LetProperty(key, u"Columns", Value(columns));
  ValueArray keys;
  keys.items = {Value(key)};
  LetProperty(table, u"ForeignKeys", Value(keys));
  Value value = GetProperty(table, u"ForeignKeys");
  const ValueArray& read = value.AsArray();
  ASSERT_EQ(read.items.size(), 1u);
  // The list keeps a reference to the key, so reading it back gives the same object with its
  // columns.
  EXPECT_EQ(read.items[0].AsObject(), key);
  EXPECT_EQ(GetProperty(read.items[0].AsObject(), u"Columns").AsArray().items.at(0),
            Value(u"customer_id"));

  ValueArray wrong;
  // An index record is wrong for the three lists tried below, but the same array is accepted by
  // Indexes further down. That shows it is the class of the record that is refused, not the array.
  wrong.items = {Value(CreateObject(u"CIndex"))};
  for (const char16_t* list : {u"ForeignKeys", u"ReferencedBy", u"Checks"}) {
    try {
      LetProperty(table, list, Value(wrong));
      FAIL() << ToUtf8(list);
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.Number(), 13);
    }
  }
  EXPECT_EQ(GetProperty(table, u"ForeignKeys").AsArray().items.size(), 1u);  // left as it was
  LetProperty(table, u"Indexes", Value(wrong));
  // An empty Value clears the list instead of raising 13, and leaves the table's other lists
  // alone.
  LetProperty(table, u"ForeignKeys", Value());
  EXPECT_TRUE(GetProperty(table, u"ForeignKeys").AsArray().items.empty());
  EXPECT_EQ(GetProperty(table, u"Indexes").AsArray().items.size(), 1u);
}

// Comment is every descriptor's; the lists are a table's, ReturnType a
// procedure's.
TEST(Descriptors, OwnMembersBelongToTheirClass) {
  // Each foreign name is a real property of another class, so a member registered for all
  // descriptors by mistake would be found here. CView has no member of its own to check, hence the
  // null pointer.
  const struct {
    const char16_t* class_name;
    const char16_t* own;
    const char16_t* foreign;
  } classes[] = {{u"CTable", u"Checks", u"ReturnType"},
                 {u"CProc", u"ReturnType", u"ForeignKeys"},
                 {u"CView", nullptr, u"Indexes"}};
  for (const auto& c : classes) {
    ObjectRef object = CreateObject(c.class_name);
    LetProperty(object, u"comment", Value(u"what it is"));
    EXPECT_EQ(GetProperty(object, u"Comment"), Value(u"what it is"));
    // Comment is the sixth name in all three classes, ahead of the members that belong to one
    // class.
    EXPECT_EQ(object->MemberNames().at(5), u"Comment");
    if (c.own) {
      EXPECT_EQ(object->KindOf(c.own), MemberKind::Property) << ToUtf8(c.class_name);
    }
    EXPECT_EQ(object->KindOf(c.foreign), MemberKind::Unknown) << ToUtf8(c.class_name);
  }
  ObjectRef procedure = CreateObject(u"CProc");
  LetProperty(procedure, u"ReturnType", Value(u"integer"));
  EXPECT_EQ(GetProperty(procedure, u"returntype"), Value(u"integer"));
}

}  // namespace
}  // namespace wendro

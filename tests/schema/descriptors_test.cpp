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
    EXPECT_THROW(GetProperty(object, u"TypeSomething"), AutomationError);
  }
}

TEST(Descriptors, FieldDrivenByName) {
  ObjectRef field = CreateObject(u"CField");
  LetProperty(field, u"IsNull", Value(true));
  LetProperty(field, u"ispk", Value(-1));
  EXPECT_EQ(GetProperty(field, u"IsNull"), Value(false));
  LetProperty(field, u"TypeParam", Value(u"ParamOutput"));
  EXPECT_EQ(GetProperty(field, u"TypeParam"), Value(2));
  LetProperty(field, u"DefinedSize", Value(50.0));
  EXPECT_EQ(GetProperty(field, u"DefinedSize"), Value(50));
  try {
    LetProperty(field, u"Precision", Value(40000));
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 6);
  }

  ObjectRef fields = CreateObject(u"CFields");
  std::vector<Value> args{Value(field)};
  CallMethod(fields, u"Add", args);
  std::vector<Value> index{Value(1)};
  EXPECT_EQ(CallMethod(fields, u"Item", index).AsObject(), field);
  EXPECT_THROW(CreateObject(u"Wendro.CNothing"), AutomationError);
}

}  // namespace
}  // namespace wendro

/*
 * Checks how members are reached by name, on a class whose member table is fixed in code and on a
 * DynamicObject given its members at run time, and how a Collection counts its positions. The
 * tests go mostly through GetProperty, LetProperty and CallMethod, and compare either the value
 * that comes back or the error number that ErrorOf gives. Counter passes each request on to one
 * member table, whose handlers work on the counter's own value.
 */
#include <gtest/gtest.h>

#include "automation/collection.h"
#include "support/error_of.h"
#include "support/text_printing.h"
#include "wendro/dynamic_object.h"
#include "wendro/member_table.h"

namespace wendro {
namespace {

// A class with a table: a property, a method with an optional argument and a
// by-reference argument.
class Counter : public Dispatch {
 public:
  int32_t value = 0;
  Text ClassName() const override { return u"Counter"; }
  Value Invoke(TextView m, InvokeKind k, std::span<Value> a) override {
    return Members().Invoke(*this, m, k, a);
  }
  std::vector<Text> MemberNames() const override { return Members().Names(); }
  MemberKind KindOf(TextView m) const override { return Members().KindOf(m); }

 private:
  using Table = MemberTable<Counter>;
  // Built at the first call and then shared by every Counter, so the handlers capture nothing and
  // are handed the object they act on.
  static const Table& Members() {
    static const Table table{
        Table::Property(
            u"Value", [](Counter& c) { return Value(c.value); },
            [](Counter& c, const Value& v) { c.value = v.AsInteger32(); }),
        Table::Function(u"Bump", 1, 2,
                        [](Counter& c, std::span<Value> a) {
                          // A second argument that is absent and one passed as Missing both give
                          // the step 1.
                          int32_t step = HasArgument(a, 1) ? a[1].AsInteger32() : 1;
                          c.value += step;
                          // The new total reaches the caller through its own argument list, which
                          // is why the tests read args[0] and not the call's result.
                          a[0] = Value(c.value);  // by reference
                          return Value();
                        }),
    };
    return table;
  }
};

TEST(MemberTable, NamesMatchInAnyCase) {
  auto c = std::make_shared<Counter>();
  LetProperty(c, u"VALUE", Value(5));
  EXPECT_EQ(GetProperty(c, u"value"), Value(5));
  EXPECT_EQ(c->MemberNames(), (std::vector<Text>{u"Value", u"Bump"}));
}

// One counter serves all three calls, so the expected values are running totals: 0 + 1 = 1, 1 + 1
// = 2, 2 + 10 = 12.
TEST(MemberTable, ByReferenceAndOptionalArguments) {
  auto c = std::make_shared<Counter>();
  std::vector<Value> args{Value()};
  CallMethod(c, u"Bump", args);
  EXPECT_EQ(args[0], Value(1));
  args = {Value(), Value::Missing()};
  CallMethod(c, u"bump", args);
  EXPECT_EQ(args[0], Value(2));
  args = {Value(), Value(10)};
  CallMethod(c, u"Bump", args);
  EXPECT_EQ(args[0], Value(12));
}

TEST(MemberTable, Failures) {
  auto c = std::make_shared<Counter>();
  EXPECT_EQ(ErrorOf([&] { GetProperty(c, u"Nope"); }), 438);
  EXPECT_EQ(ErrorOf([&] { CallMethod(c, u"Bump"); }), 450);
  // The third argument is a plain Value(), not Missing, so it counts and exceeds the limit of two.
  EXPECT_EQ(ErrorOf([&] { CallMethod(c, u"Bump", {Value(), Value(), Value()}); }), 450);
  EXPECT_EQ(ErrorOf([&] { GetProperty(nullptr, u"Value"); }), 91);
  EXPECT_EQ(ErrorOf([&] { CallMethod(c, u"Bump", {Value::Missing()}); }), 450)
      << "a required argument left out";
}

TEST(MemberTable, TrailingMissingArgumentsCountAsLeftOut) {
  auto c = std::make_shared<Counter>();
  // Three entries would be one too many for Bump, but the two Missing ones at the end are dropped,
  // which leaves one argument and the step 1.
  std::vector<Value> args{Value(), Value::Missing(), Value::Missing()};
  CallMethod(c, u"Bump", args);
  EXPECT_EQ(args[0], Value(1));
}

TEST(MemberTable, KindOfTellsPropertiesFromMethods) {
  auto c = std::make_shared<Counter>();
  EXPECT_EQ(c->KindOf(u"VALUE"), MemberKind::Property);
  EXPECT_EQ(c->KindOf(u"bump"), MemberKind::Method);
  // Asking for the kind of an unknown name gives an answer, where reading it fails with 438.
  EXPECT_EQ(c->KindOf(u"Nope"), MemberKind::Unknown);
  auto form = DynamicObject::create();
  form->SetProperty(u"Text", Value(u"abc"));
  form->DefineMethod(u"SetFocus", [](std::span<Value>) { return Value(); });
  EXPECT_EQ(form->KindOf(u"text"), MemberKind::Property);
  EXPECT_EQ(form->KindOf(u"setfocus"), MemberKind::Method);
  EXPECT_EQ(form->KindOf(u"Nope"), MemberKind::Unknown);
}

TEST(DynamicObject, PropertiesMethodsAndObserver) {
  auto form = DynamicObject::create(u"Form");
  std::vector<std::string> seen;
  form->SetObserver([&](TextView member, InvokeKind kind, std::span<const Value>) {
    seen.push_back(ToUtf8(member) + (kind == InvokeKind::Let ? "=" : ""));
  });
  form->SetProperty(u"Text", Value(u"abc"));
  form->DefineMethod(u"SetFocus", [](std::span<Value>) { return Value(); });
  std::vector<Text> list{u"Lima", u"MADRID"};
  form->DefineProperty(
      u"List", [list](std::span<Value> a) { return Value(list.at(a[0].AsInteger32())); }, nullptr);

  EXPECT_EQ(GetProperty(form, u"text"), Value(u"abc"));
  LetProperty(form, u"Text", Value(u"x"));
  EXPECT_EQ(form->Property(u"TEXT"), Value(u"x"));
  CallMethod(form, u"SetFocus");
  std::vector<Value> index{Value(1)};
  EXPECT_EQ(GetProperty(form, u"List", index), Value(u"MADRID"));
  EXPECT_EQ(ErrorOf([&] { GetProperty(form, u"Missing"); }), 438);
  // Names appear as the caller spelled them, and the failed read of "Missing" is recorded too.
  // SetProperty and Property leave no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"text", "Text=", "SetFocus", "List", "Missing"}));
}

TEST(Collection, OneBasedPositions) {
  Collection c;
  c.Add(Value(u"a"));
  c.Add(Value(u"b"));
  EXPECT_EQ(c.Item(2), Value(u"b"));
  c.Remove(1);
  EXPECT_EQ(c.Item(1), Value(u"b"));
  // After the removal one item is left, so 0 and 2 lie just outside the valid positions on either
  // side.
  EXPECT_EQ(ErrorOf([&] { c.Item(0); }), 9);
  EXPECT_EQ(ErrorOf([&] { c.Item(2); }), 9);
}

}  // namespace
}  // namespace wendro

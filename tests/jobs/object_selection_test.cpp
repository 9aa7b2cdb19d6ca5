// Choosing objects: the order, the kinds, the patterns, names with owners
// and argument types, and the refusals that say what the schema holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jobs/job_error.h"
#include "jobs/name_pattern.h"
#include "jobs/object_selection.h"
#include "wendro/text.h"

namespace wendro::jobs {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

template <class Descriptor>
std::shared_ptr<Descriptor> Make(const std::string& owner, const std::string& name) {
  auto d = Descriptor::create();
  d->Owner(FromUtf8(owner));
  d->Name(FromUtf8(name));
  return d;
}

std::shared_ptr<CProc> Routine(const char* owner, const char* name,
                               std::vector<std::pair<const char*, enmTypeParam>> params) {
  auto routine = Make<CProc>(owner, name);
  for (auto [type, mode] : params) {
    auto field = CField::create();
    field->StringType(FromUtf8(type));
    field->TypeParam(mode);
    routine->Fields()->Add(field);
  }
  return routine;
}

// Two schemas that both have users, a view, and a routine with two forms.
sources::Schema TwoSchemas() {
  sources::Schema schema;
  schema.tables = {Make<CTable>("public", "users"), Make<CTable>("public", "orders"),
                   Make<CTable>("sales", "users"), Make<CTable>("sales", "regions")};
  schema.views = {Make<CView>("public", "user_orders")};
  auto one = Routine("public", "search", {{"text", enmTypeParam::ParamInput}});
  auto two = Routine("public", "search",
                     {{"text", enmTypeParam::ParamInput}, {"int", enmTypeParam::ParamInput}});
  schema.procedures = {one, two, Routine("public", "close_order", {})};
  schema.routine_arguments[two.get()] = "text, integer";
  return schema;
}

std::vector<std::string> Chosen(const sources::Schema& schema, const SelectionRequest& request) {
  std::vector<std::string> names;
  for (const SelectedObject& object : SelectObjects(schema, request)) {
    names.push_back(object.TableArgument() +
                    (object.overload ? "#" + std::to_string(object.overload) : ""));
  }
  return names;
}

std::string Refusal(const sources::Schema& schema, const SelectionRequest& request) {
  try {
    SelectObjects(schema, request);
  } catch (const JobError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(ObjectSelection, SelectorsChooseInTheirOrder) {
  const sources::Schema schema = TwoSchemas();
  using V = std::vector<std::string>;
  const struct {
    SelectionRequest request;
    V chosen;
  } cases[] = {
      {{}, V{"public.users", "public.orders", "sales.users", "sales.regions"}},
      {{ParseKinds("view,procedure"), {}, {}, {}},
       V{"public.user_orders", "public.search(text)", "public.search(text, integer)#2",
         "public.close_order()"}},
      {{{}, {}, {"sales.*"}, {}}, V{"sales.users", "sales.regions"}},
      {{{}, {}, {"users"}, {}}, V{"public.users", "sales.users"}},
      {{{}, {}, {}, {"users"}}, V{"public.orders", "sales.regions"}},
      {{ParseKinds("all"), {}, {"*user*"}, {"sales.*"}}, V{"public.users", "public.user_orders"}},
      {{{}, {"sales.regions", "orders"}, {}, {}}, V{"sales.regions", "public.orders"}},
      {{{}, {"orders"}, {"sales.*"}, {}}, V{"public.orders", "sales.users", "sales.regions"}},
      {{{}, {"regions", "sales.regions"}, {}, {}}, V{"sales.regions"}},
      {{{}, {"ORDERS"}, {}, {}}, V{"public.orders"}},
      {{{}, {"search(text)"}, {}, {}}, V{"public.search(text)"}},
      {{{}, {"public.search( TEXT,integer )"}, {}, {}}, V{"public.search(text, integer)#2"}},
      {{{}, {"close_order"}, {}, {}}, V{"public.close_order()"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Chosen(schema, c.request), c.chosen);
  }
}

TEST(ObjectSelection, SelectorsThatSelectNothingAreRefused) {
  const sources::Schema schema = TwoSchemas();
  const struct {
    SelectionRequest request;
    const char* message;
  } cases[] = {
      {{{}, {"users"}, {}, {}},
       "--table users: 2 objects have that name; give one of them as --table takes it: "
       "public.users, sales.users"},
      {{{}, {"search"}, {}, {}},
       "--table search: 2 objects have that name; give one of them as --table takes it: "
       "public.search(text), public.search(text, integer)"},
      {{{}, {"search(int)"}, {}, {}},
       "--table search(int): no routine of that name takes (int); its forms are "
       "public.search(text), public.search(text, integer)"},
      {{{}, {"nosuch"}, {}, {}},
       "--table nosuch: no table, view or procedure has that name (the schema has users, "
       "orders, users, regions, user_orders, search, search, close_order)"},
      {{{}, {}, {"user"}, {}},
       "--include user matches no table (the schema's table objects are public.users, "
       "public.orders, sales.users, sales.regions)"},
      {{{}, {}, {}, {"nosuch*"}},
       "--exclude nosuch* leaves out nothing: no selected object is called so"},
      {{{}, {}, {}, {"*"}}, "nothing to generate: --exclude leaves out every selected object"},
      {{{}, {"orders"}, {}, {"*s"}},
       "--table orders is left out by --exclude *s; give one of them, not both"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal(schema, c.request), c.message);
  }

  sources::Schema tables_only;
  tables_only.tables = {Make<CTable>("", "Customers")};
  EXPECT_EQ(Refusal(tables_only, {ParseKinds("table,view"), {}, {}, {}}),
            "--kind view: the schema has no view; leave it out of --kind");
  EXPECT_EQ(Chosen(tables_only, {ParseKinds("all"), {}, {}, {}}),
            std::vector<std::string>{"Customers"});
  EXPECT_THAT(Refusal(sources::Schema{}, {}),
              HasSubstr("nothing to generate: the schema has no table"));
}

// Names from a schema and patterns from a command line may hold a NUL,
// terminal escapes, line breaks, C1 controls or bytes that are not UTF-8.
// A refusal quotes them whole, each control written as an escape.
TEST(ObjectSelection, RefusalsShowHostileNamesWholeAndEscaped) {
  sources::Schema schema;
  schema.tables = {Make<CTable>("o\0wner"s, "du\x1b[2Jp"), Make<CTable>("o\nb", "du\x1b[2Jp"),
                   Make<CTable>("", "bell\a\tnel\u0085")};
  schema.procedures = {Make<CProc>("\r", "f")};
  const struct {
    SelectionRequest request;
    std::string message;
  } cases[] = {
      {{{}, {"du\x1b[2Jp"}, {}, {}},
       R"(--table du\x1b[2Jp: 2 objects have that name; give one of them as --table takes it: )"
       R"(o\0wner.du\x1b[2Jp, o\nb.du\x1b[2Jp)"},
      {{{}, {"no\0such"s}, {}, {}},
       R"(--table no\0such: no table, view or procedure has that name (the schema has )"
       R"(du\x1b[2Jp, du\x1b[2Jp, bell\x07\tnel\u0085, f))"},
      {{{}, {"f(\x9b\xff)"}, {}, {}},
       R"(--table f(\x9b\xff): no routine of that name takes (\x9b\xff); its forms are \r.f())"},
      {{{}, {}, {"\x1b]0;x\x07*"}, {}},
       R"(--include \x1b]0;x\x07* matches no table (the schema's table objects are )"
       R"(o\0wner.du\x1b[2Jp, o\nb.du\x1b[2Jp, bell\x07\tnel\u0085))"},
      {{{}, {}, {}, {"x\0*"s}},
       R"(--exclude x\0* leaves out nothing: no selected object is called so)"},
      {{{}, {"bell\a\tnel\u0085"}, {}, {"bell\a*"}},
       R"(--table bell\x07\tnel\u0085 is left out by --exclude bell\x07*; give one of them, not both)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal(schema, c.request), c.message);
  }

  const struct {
    std::function<void()> parse;
    std::string message;
  } patterns[] = {
      {[] { ParseKinds("table,\x1b[0m\0"s); },
       R"(--kind table,\x1b[0m\0: '\x1b[0m\0' is not a kind; give table, view, procedure )"
       R"((separated by commas) or all)"},
      {[] { NamePattern("{na\nme}\0"s); }, R"(--name {na\nme}\0: {na\nme} )"},
  };
  for (const auto& p : patterns) {
    try {
      p.parse();
      ADD_FAILURE() << p.message;
    } catch (const JobError& error) {
      EXPECT_THAT(error.what(), HasSubstr(p.message));
    }
  }
}

TEST(ObjectSelection, KindsAreWordsSeparatedByCommas) {
  EXPECT_EQ(ParseKinds("procedure,table").kinds,
            (std::vector<ObjectKind>{ObjectKind::kTable, ObjectKind::kProcedure}));
  EXPECT_TRUE(ParseKinds("all").all);
  for (const char* bad : {"tables", "table,", "", "Table"}) {
    EXPECT_THROW(ParseKinds(bad), JobError) << bad;
  }
}

}  // namespace
}  // namespace wendro::jobs

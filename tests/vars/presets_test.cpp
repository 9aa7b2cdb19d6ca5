// The preset names against a fixture generator and table: every name, the
// letter case, hiding by a script variable, failures of the field presets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/generator_fixture.h"
#include "support/script_case.h"
#include "support/text_printing.h"
#include "vars/interpreter_state.h"
#include "vars/presets.h"

namespace wendro {
namespace {

using testing::GeneratorFixture;
using testing::MakeTable;
using testing::ScriptCase;

// A two-field table on which the model's later members are set: a few on
// the first field and all on the second.
std::shared_ptr<CTable> OrdersTable() {
  auto table = MakeTable(u"Orders", {{u"Id", u"int", 4, 10, 0}, {u"Price", u"Decimal", 9, 18, 2}});
  table->Owner(u"dbo");
  table->TypeTable(u"TABLE");
  table->CreateDate(u"2001-07-03");
  auto id = *table->Fields()->At(1);
  id->IsPK(true);
  id->IsIdentity(true);
  id->ADOConstantValue(3);
  table->Comment(u"what was sold");
  table->ReturnType(u"numeric(10,2)");
  id->NativeType(u"integer");
  id->DefaultValue(u"nextval('orders_id_seq'::regclass)");
  id->IsParamProc(true);
  id->TypeParam(enmTypeParam::ParamInputOutput);
  auto price = *table->Fields()->At(2);
  price->Comment(u"in cents");
  price->IsComputed(true);
  price->IsUnique(true);
  price->IsArray(true);
  price->EnumValues({u"a,b", u"c\\d", u"e"});
  price->ForeignKey(u"fk_price");
  price->ForeignOwner(u"shop");
  price->ForeignTable(u"prices");
  price->ForeignField(u"id");
  return table;
}

// A generator with every setting and the orders table, on a host whose
// clock reads 3 July 2001, 14:05:09.
void Configure(GeneratorFixture& f) {
  f.gen->ConnectionString(u"Provider=x;Data Source=srv");
  f.gen->Server(u"srv");
  f.gen->DataBase(u"shop");
  f.gen->Author(u"Ana");
  f.gen->Legal(u"(c) Ana");
  f.gen->Owner(u"generator owner");
  f.gen->TabWidth(2);
  f.gen->TypeDataBase(enmDBType::MicrosoftAccess);
  f.gen->Table(OrdersTable());
  f.host->SetNow(MakeDate(DateParts{2001, 7, 3, 14, 5, 9}));
}

struct PresetCase {
  const char16_t* name;
  const char16_t* first_field;
  const char16_t* second_field;
};

void PrintTo(const PresetCase& c, std::ostream* os) {
  *os << ToUtf8(c.name);
}

class EveryPreset : public ::testing::TestWithParam<PresetCase> {};

// Each preset on field 1 and, after db.fld.next;, on field 2.
TEST_P(EveryPreset, ReadsItsSource) {
  const PresetCase& c = GetParam();
  GeneratorFixture f;
  Configure(f);
  const Text name(c.name);
  EXPECT_FALSE(f.Run(u"write " + name + u" & \"|\"; db.fld.next; write " + name + u";"));
  EXPECT_EQ(f.gen->Code(), Text(c.first_field) + u"|" + c.second_field);
  EXPECT_TRUE(f.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryPreset,
    ::testing::Values(
        PresetCase{u"db.connectionstring", u"Provider=x;Data Source=srv",
                   u"Provider=x;Data Source=srv"},
        PresetCase{u"db.svr.name", u"srv", u"srv"}, PresetCase{u"db.svr.type", u"srv", u"srv"},
        PresetCase{u"db.name", u"shop", u"shop"}, PresetCase{u"db.type", u"shop", u"shop"},
        PresetCase{u"db.createdate", u"shop", u"shop"},
        PresetCase{u"db.tbl.name", u"Orders", u"Orders"},
        PresetCase{u"db.tbl.owner", u"dbo", u"dbo"}, PresetCase{u"db.tbl.type", u"TABLE", u"TABLE"},
        PresetCase{u"db.tbl.createdate", u"2001-07-03", u"2001-07-03"},
        PresetCase{u"db.tbl.fieldscount", u"2", u"2"},
        PresetCase{u"tbl.fld.adoconstantvalue", u"3", u"0"},
        PresetCase{u"tbl.fld.definedsize", u"4", u"9"},
        PresetCase{u"tbl.fld.isidentity", u"True", u"False"},
        PresetCase{u"tbl.fld.isnull", u"False", u"False"},
        PresetCase{u"tbl.fld.ispk", u"True", u"False"},
        PresetCase{u"tbl.fld.name", u"Id", u"Price"},
        PresetCase{u"tbl.fld.numericscale", u"0", u"2"},
        PresetCase{u"tbl.fld.precision", u"10", u"18"},
        PresetCase{u"tbl.fld.type", u"int", u"Decimal"},
        PresetCase{u"tbl.fld.stringtype", u"int", u"Decimal(18,2)"},
        PresetCase{u"tbl.fld.posdatabase", u"0", u"1"},
        PresetCase{u"vb.fld.prefix", u"lng", u"sgl"},
        PresetCase{u"vb.fld.stringtype", u"Long", u"Single"},
        PresetCase{u"str.crlf", u"\r\n", u"\r\n"}, PresetCase{u"str.tab", u"  ", u"  "},
        PresetCase{u"str.comma", u"\"", u"\""}, PresetCase{u"cg.legal", u"(c) Ana", u"(c) Ana"},
        PresetCase{u"cg.author", u"Ana", u"Ana"}, PresetCase{u"sys.time", u"14:05:09", u"14:05:09"},
        PresetCase{u"sys.date", u"07/03/2001", u"07/03/2001"},
        PresetCase{u"DB.TBL.NAME", u"Orders", u"Orders"},
        PresetCase{u"Tbl.Fld.Name", u"Id", u"Price"}));

// The presets of the model's later members: the second field holds every
// one of them.
INSTANTIATE_TEST_SUITE_P(
    Members, EveryPreset,
    ::testing::Values(PresetCase{u"tbl.fld.nativetype", u"integer", u""},
                      PresetCase{u"tbl.fld.default", u"nextval('orders_id_seq'::regclass)", u""},
                      PresetCase{u"tbl.fld.comment", u"", u"in cents"},
                      PresetCase{u"tbl.fld.iscomputed", u"False", u"True"},
                      PresetCase{u"tbl.fld.isunique", u"False", u"True"},
                      PresetCase{u"tbl.fld.isarray", u"False", u"True"},
                      PresetCase{u"tbl.fld.enumvalues", u"", u"a\\,b,c\\\\d,e"},
                      PresetCase{u"tbl.fld.isfk", u"False", u"True"},
                      PresetCase{u"tbl.fld.fkname", u"", u"fk_price"},
                      PresetCase{u"tbl.fld.fkowner", u"", u"shop"},
                      PresetCase{u"tbl.fld.fktable", u"", u"prices"},
                      PresetCase{u"tbl.fld.fkfield", u"", u"id"},
                      PresetCase{u"tbl.fld.isparamproc", u"True", u"False"},
                      PresetCase{u"tbl.fld.typeparam", u"3", u"0"},
                      PresetCase{u"db.tbl.comment", u"what was sold", u"what was sold"},
                      PresetCase{u"db.tbl.returntype", u"numeric(10,2)", u"numeric(10,2)"},
                      PresetCase{u"TBL.FLD.EnumValues", u"", u"a\\,b,c\\\\d,e"}));

class PresetScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PresetScripts, Run) {
  const ScriptCase& c = GetParam();
  GeneratorFixture f;
  Configure(f);
  EXPECT_EQ(f.Run(c.script), !c.messages.empty());
  EXPECT_EQ(f.gen->Code(), c.code);
  EXPECT_EQ(f.Messages(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PresetScripts,
    ::testing::Values(
        // A variable of exactly a preset's text hides it for that text only.
        ScriptCase{u"var db.name; write db.name & \"|\" & Db.Name;", u"|shop", {}},
        ScriptCase{u"set db.name = 1;", u"", {u"Variable not found, 'db.name'"}},
        ScriptCase{u"write 42;", u"42", {}}, ScriptCase{u"write True & False;", u"TrueFalse", {}},
        ScriptCase{u"write true;", u"", {u"Variable not found, 'true'"}},
        ScriptCase{u"write velt.ip;", u"", {u"Variable not found, 'velt.ip'"}},
        ScriptCase{u"write db.owner;", u"", {u"Variable not found, 'db.owner'"}},
        ScriptCase{u"write \"a\" & tbl.fld.name;", u"aId", {}},
        // Values holding double quotes pass through groups unchanged.
        ScriptCase{u"write (str.comma) & \"x\";", u"\"x", {}},
        ScriptCase{u"write ((str.comma & \"a\") & str.comma);", u"\"a\"", {}},
        // A message shows such a value's quote as the quote it is.
        ScriptCase{u"write x(str.comma)+1;", u"1", {u"Variable not found, 'x \"\"\"'"}},
        // Conditions on the integer and boolean presets, field by field.
        ScriptCase{u"var n; set n = 0; do until n = db.tbl.fieldscount;"
                   u" if tbl.fld.ispk = True then write tbl.fld.name; endif"
                   u" if tbl.fld.isnull < tbl.fld.isunique then write \"<\"; endif"
                   u" if tbl.fld.precision > \"9 digits\" then write \">\"; endif"
                   u" if tbl.fld.posdatabase = n then write n; endif"
                   u" set n = n + 1; db.fld.next; loop",
                   u"Id>0<>1",
                   {}}));

// Values holding double quotes stay values when a group is reduced: the
// text is kept, the group is not rebuilt, and a crafted name cannot pull
// another preset into the output.
TEST(QuotedValues, StayOpaqueThroughGroups) {
  const struct {
    const char16_t* legal;
    const char16_t* script;
    const char16_t* code;
  } cases[] = {
      {u"say \"hi\" now", u"write (cg.legal);", u"say \"hi\" now"},
      {u"x\") & (\"y", u"write (cg.legal) & \"!\";", u"x\") & (\"y!"},
      {u"\" & db.connectionstring & \"", u"write (cg.legal);", u"\" & db.connectionstring & \""},
      {u"a\"(b)\"c", u"write ((cg.legal));", u"a\"(b)\"c"},
      {u"plain", u"write (cg.legal) & (cg.legal);", u"plainplain"},
      // The stand-in for a value's double quote also begins the characters
      // of the last plane (U+10FC00 to U+10FFFF): those pass through
      // literals, groups and functions whole, beside quotes or not.
      {u"", u"write \"\U0010FFFD\";", u"\U0010FFFD"},
      {u"", u"write (\"a\U0010FC00\") & lcase(\"\U0010FFFD\");", u"a\U0010FC00\U0010FFFD"},
      {u"\U0010FFFD", u"write (cg.legal) & trim(cg.legal);", u"\U0010FFFD\U0010FFFD"},
      {u"\"\U0010FFFD\"", u"write (cg.legal) & left(cg.legal, 3);", u"\"\U0010FFFD\"\"\U0010FFFD"},
  };
  for (const auto& c : cases) {
    GeneratorFixture f;
    f.gen->ConnectionString(u"SECRET");
    f.gen->Legal(c.legal);
    EXPECT_FALSE(f.Run(c.script)) << ToUtf8(c.script);
    EXPECT_EQ(f.gen->Code(), c.code) << ToUtf8(c.script);
    EXPECT_TRUE(f.Messages().empty()) << ToUtf8(c.script);
  }
}

// The field presets on a table without fields fail inside the read, which
// write reports as a syntax error; the position needs no field.
TEST(PresetFailures, TableWithoutFields) {
  const struct {
    const char16_t* name;
    bool fails;
  } cases[] = {{u"tbl.fld.name", true},         {u"tbl.fld.stringtype", true},
               {u"vb.fld.prefix", true},        {u"tbl.fld.ispk", true},
               {u"tbl.fld.posdatabase", false}, {u"db.tbl.fieldscount", false}};
  for (const auto& c : cases) {
    GeneratorFixture f;
    bool stopped = f.Run(u"write " + Text(c.name) + u";");
    EXPECT_EQ(stopped, c.fails) << ToUtf8(c.name);
    if (c.fails) {
      ASSERT_EQ(f.Messages().size(), 1u);
      EXPECT_EQ(f.Messages()[0], u"Sintax Error, 'Subscript out of range'") << ToUtf8(c.name);
    }
  }
  GeneratorFixture f;
  f.Run(u"write tbl.fld.posdatabase & \"|\" & db.tbl.fieldscount;");
  EXPECT_EQ(f.gen->Code(), u"0|0");
}

TEST(PresetFailures, TabWidth) {
  GeneratorFixture zero;
  zero.gen->TabWidth(0);
  EXPECT_FALSE(zero.Run(u"write \"[\" & str.tab & \"]\";"));
  EXPECT_EQ(zero.gen->Code(), u"[]");
  GeneratorFixture negative;
  negative.gen->TabWidth(-1);
  EXPECT_TRUE(negative.Run(u"write str.tab;"));
  EXPECT_EQ(negative.Messages(),
            std::vector<Text>{
                u"Sintax Error, 'Invalid procedure call or argument: TabWidth is negative'"});
}

TEST(PresetFailures, InsideAConditionReachTheCaller) {
  GeneratorFixture f;
  f.gen->Script(u"if tbl.fld.name = \"x\" then endif");
  try {
    f.gen->Generate();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 9);
  }
}

// What a read gives as a comparison takes it (an integer's number, a
// boolean), or how it fails.
std::string Comparable(const Value& v) {
  switch (v.Kind()) {
    case ValueKind::Integer16:
      return "number " + std::to_string(static_cast<double>(v.AsInteger16()));
    case ValueKind::Integer32:
      return "number " + std::to_string(static_cast<double>(v.AsInteger32()));
    case ValueKind::Boolean:
      return v.AsBoolean() ? "True" : "False";
    default:
      return std::string("a value of kind ") + KindName(v.Kind());
  }
}

template <class Read>
std::string Outcome(Read read) {
  try {
    return read();
  } catch (const AutomationError& e) {
    return "error " + std::to_string(e.Number()) + ": " + ToUtf8(e.Description());
  }
}

// Where the readers of a preset are held to each other: at each field,
// with the cursor outside the fields, without a field list and without a
// table.
struct ReadingPlace {
  const char* name;
  std::shared_ptr<CTable> table;
  int16_t field_index;
};

std::vector<ReadingPlace> ReadingPlaces() {
  auto without_fields = OrdersTable();
  without_fields->Fields(nullptr);
  return {{"field 1", OrdersTable(), 1},
          {"field 2", OrdersTable(), 2},
          {"past the fields", OrdersTable(), 3},
          {"before the fields", OrdersTable(), 0},
          {"far before the fields", OrdersTable(), -32768},
          {"no field list", without_fields, 1},
          {"no table", nullptr, 1}};
}

// Every preset's number or boolean reader gives what its value's reader
// gives, and fails where that fails.
TEST(PresetReaders, AgreeWithTheValueOfEveryPreset) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  int numbers = 0, booleans = 0;
  for (const Preset& preset : AllPresets()) {
    if (!preset.read_number && !preset.read_boolean) continue;
    ++(preset.read_number ? numbers : booleans);
    for (const auto& place : ReadingPlaces()) {
      InterpreterState state(host);
      state.table = place.table;
      state.field_index = place.field_index;
      const std::string value = Outcome([&] { return Comparable(preset.read(state)); });
      const std::string read = Outcome([&]() -> std::string {
        if (preset.read_number) return "number " + std::to_string(preset.read_number(state));
        return preset.read_boolean(state) ? "True" : "False";
      });
      EXPECT_EQ(read, value) << ToUtf8(preset.name) << " at " << place.name;
    }
  }
  EXPECT_GT(numbers, 0);
  EXPECT_GT(booleans, 0);
}

// Every preset that appends its text appends what its value's reader
// gives, after what the text held, and fails where that fails, leaving
// the text as it was.
TEST(PresetReaders, AppendTheTextOfTheirValue) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  int appenders = 0;
  for (const Preset& preset : AllPresets()) {
    if (!preset.append_text) continue;
    ++appenders;
    for (const auto& place : ReadingPlaces()) {
      InterpreterState state(host);
      state.table = place.table;
      state.field_index = place.field_index;
      const Text before = u"held so far;";
      const std::string value =
          Outcome([&] { return ToUtf8(before) + ToUtf8(preset.read(state).AsText()); });
      Text out = before;
      const std::string appended = Outcome([&] {
        preset.append_text(state, out);
        return ToUtf8(out);
      });
      EXPECT_EQ(appended, value) << ToUtf8(preset.name) << " at " << place.name;
      if (appended.rfind("error ", 0) == 0) {
        EXPECT_EQ(out, before) << ToUtf8(preset.name) << " at " << place.name;
      }
    }
  }
  EXPECT_GT(appenders, 0);
}

TEST(PresetClock, UsesTheLocaleSeparators) {
  GeneratorFixture f("de_DE");
  f.host->SetNow(MakeDate(DateParts{2001, 7, 3, 9, 8, 7}));
  EXPECT_FALSE(f.Run(u"write sys.date & \" \" & sys.time;"));
  EXPECT_EQ(f.gen->Code(), u"07.03.2001 09:08:07");
}

}  // namespace
}  // namespace wendro

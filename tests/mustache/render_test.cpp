// Rendering over the data model: what the keys hold, the places of list
// items, the object's keys over the shared ones, text written as it is,
// partials, and the lambdas with the word rules of the classic functions.
#include <gtest/gtest.h>

#include "mustache/data_model.h"
#include "mustache/lambdas.h"
#include "mustache/renderer.h"
#include "support/temp_folder.h"
#include "wendro/locale.h"

namespace wendro::mustache {
namespace {

// For a key field the nulls argument is ignored and IsNull is left untouched, so the value passed
// there has no effect.
std::shared_ptr<CField> Field(const char16_t* name, const char16_t* type, int32_t size, bool key,
                              bool nulls) {
  auto field = CField::create();
  field->Name(name);
  field->StringType(type);
  field->DefinedSize(size);
  field->IsPK(key);
  if (!key) field->IsNull(nulls);
  return field;
}

// Order Lines (OrderId int key, LineNo int key, Unit Price decimal(18,2)
// nullable), a view, and a procedure with an output parameter.
std::vector<std::shared_ptr<CDescriptor>> Objects() {
  auto lines = CTable::create();
  lines->Name(u"Order Lines");
  lines->Owner(u"dbo");
  lines->TypeTable(u"TABLE");
  lines->Fields()->Add(Field(u"OrderId", u"int", 4, true, false));
  lines->Fields()->Add(Field(u"LineNo", u"int", 4, true, false));
  auto price = Field(u"Unit Price", u"decimal", 9, false, true);
  price->Precision(18);
  price->NumericScale(2);
  lines->Fields()->Add(price);
  auto view = CView::create();
  view->Name(u"Totals");
  auto proc = CProc::create();
  proc->Name(u"Place");
  auto out = Field(u"@Id", u"int", 4, false, false);
  // These two settings are what the typeParam, isOutput and isParamProc keys are tested against.
  out->IsParamProc(true);
  out->TypeParam(enmTypeParam::ParamOutput);
  proc->Fields()->Add(out);
  // The order is part of the contract with the tests: position 0 is the table, 1 the view and 2
  // the procedure.
  return {lines, view, proc};
}

// Builds a fresh model for each test, with the database and date as shared keys and the lambdas
// added on top. The temporary folder is where partials are looked for, and it is empty until a
// test writes one.
class Render : public ::testing::Test {
 protected:
  Render() {
    ModelSettings settings;
    settings.database = "shop";
    settings.date = "2026-12-22";
    model_ = BuildModel(Objects(), settings);
    AddLambdas(model_, Locale::FromName("en_US"));
  }
  // Renders `text` over object `position`, or over the whole schema.
  std::string Of(const std::string& text, std::optional<std::size_t> position = 0) const {
    TemplateFiles files = TemplateFiles::Read("t.mustache", text, folder_.Path());
    Rendering r =
        mustache::Render(files, model_, position ? &ObjectOf(model_, *position) : nullptr);
    return r.error.empty() ? r.text : "error: " + r.error;
  }
  testing::TempFolder folder_;
  Data model_;
};

TEST_F(Render, FieldsCarryTheirMembersDeclarationAndPlace) {
  // number counts from 1 and index from 0. The inverted last section writes the comma after all
  // but the final item, so Unit Price ends without one.
  EXPECT_EQ(Of("{{#fields}}{{number}}/{{index}} {{declaration}} {{name}}"
               "{{#isPK}} key{{/isPK}}{{#isNull}} null{{/isNull}}{{^last}},{{/last}}\n{{/fields}}"),
            "1/0 int OrderId key,\n2/1 int LineNo key,\n3/2 decimal(18,2) Unit Price null\n");
  // first and last belong to the list being walked, not to the table's fields: LineNo is last in
  // the primary key although Unit Price follows it in the table, so the bracket closes after it.
  EXPECT_EQ(Of("{{#primaryKey}}{{#first}}({{/first}}{{name}}{{#last}}){{/last}}{{^last}}, "
               "{{/last}}{{/primaryKey}}"),
            "(OrderId, LineNo)");
  // The int fields never had a precision or scale set and show 0 for both. The decimal shows 18
  // and 2 beside its defined size of 9.
  EXPECT_EQ(Of("{{#fields}}{{precision}},{{numericScale}},{{definedSize}};{{/fields}}"),
            "0,0,4;0,0,4;18,2,9;");
}

TEST_F(Render, TheObjectsKeysAreOnTopOfTheSharedOnes) {
  // The same key changes meaning with the context: the first name is the object's own, and inside
  // the objects section it is each listed object's, while database and date come from the shared
  // keys.
  EXPECT_EQ(Of("{{name}} {{kind}} {{owner}} in {{database}} of {{date}}: "
               "{{#objects}}{{name}}={{kind}}{{^last}}, {{/last}}{{/objects}}"),
            "Order Lines table dbo in shop of 2026-12-22: Order Lines=table, Totals=view, "
            "Place=procedure");
  // Position 1 is the view, so the isView section renders and the inverted isTable section adds
  // the exclamation mark.
  EXPECT_EQ(Of("{{#isView}}view {{name}}{{/isView}}{{^isTable}}!{{/isTable}}", 1), "view Totals!");
  // Position 2 is the procedure, whose fields list holds its parameters.
  EXPECT_EQ(Of("{{#fields}}{{name}} {{typeParam}}{{#isOutput}} out{{/isOutput}}"
               "{{#isParamProc}} param{{/isParamProc}}{{/fields}}",
               2),
            "@Id ParamOutput out param");
  // The whole schema, as --into renders it; dotted names reach inside.
  EXPECT_EQ(Of("{{#objects}}{{#first}}{{name}}: {{/first}}{{/objects}}{{database}}", std::nullopt),
            "Order Lines: shop");
}

// One foreign key is seen from the table that holds it and from the table it points to. The test
// builds its own two tables, since the fixture's objects have no relations, and positions follow
// the order given to BuildModel: Customers is 0 and Orders is 1.
TEST_F(Render, KeysIndexesChecksAndEnumsFromBothSidesOfARelation) {
  auto customers = CTable::create();
  customers->Name(u"Customers");
  auto orders = CTable::create();
  orders->Name(u"Orders");
  orders->Comment(u"one per sale");
  auto customer = Field(u"CustomerId", u"int", 4, false, false);
  // The relation is recorded twice: here on the field, and further down as a key object with
  // column lists. The templates below read both forms, through foreignKey inside a field and
  // through foreignKeys on the table.
  customer->ForeignKey(u"fk_customer");
  customer->ForeignTable(u"Customers");
  customer->ForeignField(u"Id");
  auto state = Field(u"State", u"varchar", 9, false, false);
  state->EnumValues({u"new", u"paid"});
  state->DefaultValue(u"'new'");
  orders->Fields()->Add(Field(u"Id", u"int", 4, true, false));
  orders->Fields()->Add(customer);
  orders->Fields()->Add(state);
  auto key = CForeignKey::create();
  key->Name(u"fk_customer");
  key->Owner(u"dbo");
  key->Table(u"Orders");
  key->Columns({u"CustomerId"});
  key->ReferencedTable(u"Customers");
  key->ReferencedColumns({u"Id"});
  key->DeleteRule(u"CASCADE");
  // The same key object goes to both tables, so foreignKeys on Orders and referencedBy on
  // Customers describe one relation.
  orders->ForeignKeys({key});
  customers->ReferencedBy({key});
  auto index = CIndex::create();
  index->Name(u"ix_customer");
  index->Columns({u"CustomerId", u"State"});
  orders->Indexes({index});
  auto check = CCheck::create();
  check->Name(u"ck_state");
  check->Expression(u"State <> ''");
  orders->Checks({check});
  Data model = BuildModel({customers, orders}, {});
  AddLambdas(model, Locale::FromName("en_US"));
  auto of = [&](const std::string& text, std::size_t position) {
    TemplateFiles files = TemplateFiles::Read("t.mustache", text, folder_.Path());
    return mustache::Render(files, model, &ObjectOf(model, position)).text;
  };
  // Inside a key, fields means the key's columns and hides the table's list: CustomerId appears
  // alone although Orders has three fields.
  EXPECT_EQ(of("{{#foreignKeys}}{{name}}: {{table}}({{#fields}}{{name}}{{/fields}}) -> "
               "{{foreignTable}}({{#foreignFields}}{{name}}{{/foreignFields}}) on delete "
               "{{onDelete}}{{/foreignKeys}}",
               1),
            "fk_customer: Orders(CustomerId) -> Customers(Id) on delete CASCADE");
  // Seen from Customers, table still names the side that holds the key. The pascal section gets
  // "Orders list by CustomerId " with its trailing blank and joins it to OrdersListByCustomerId;
  // the text after the section stays untouched.
  EXPECT_EQ(of("{{#referencedBy}}{{#pascal}}{{table}} list by {{#fields}}{{name}} "
               "{{/fields}}{{/pascal}} in {{owner}}{{/referencedBy}}",
               0),
            "OrdersListByCustomerId in dbo");
  // Id and State have no foreign key, so the inverted section writes their own names. CustomerId
  // takes the other branch.
  EXPECT_EQ(of("{{#fields}}{{#foreignKey}}{{name}}->{{foreignTable}}.{{foreignField}}"
               "{{/foreignKey}}{{^foreignKey}}{{name}}{{/foreignKey}};{{/fields}}",
               1),
            "Id;fk_customer->Customers.Id;State;");  // name is the key's in its section
  // Id and CustomerId have neither enum values nor a default, so they add nothing and State's
  // values stand alone. The comment at the end is the table's.
  EXPECT_EQ(of("{{#fields}}{{#enumValues}}'{{value}}'{{^last}} | {{/last}}{{/enumValues}}"
               "{{/fields}} {{#fields}}{{defaultValue}}{{/fields}} {{comment}}",
               1),
            "'new' | 'paid' 'new' one per sale");
  // Here last is counted within the index's two columns, which puts the comma after CustomerId and
  // none after State.
  EXPECT_EQ(
      of("{{#indexes}}{{name}}({{#fields}}{{name}}{{^last}}, {{/last}}{{/fields}}){{/indexes}}"
         " {{#checks}}{{name}}: {{expression}}{{/checks}}",
         1),
      "ix_customer(CustomerId, State) ck_state: State <> ''");
  // A table without them has empty lists, never the keys of the objects around.
  EXPECT_EQ(of("[{{#foreignKeys}}x{{/foreignKeys}}{{#indexes}}x{{/indexes}}]", 0), "[]");
}

// Standard Mustache escapes HTML in the double-brace form; here the output is meant as source
// text, so all three forms must give the same characters. The model has no objects, which shows
// that shared keys work without any.
TEST_F(Render, WritesTextAsItIsWithoutHtmlEscaping) {
  ModelSettings settings;
  settings.legal = "<a href=\"x\">Tom & Jerry's</a>";
  Data model = BuildModel({}, settings);
  TemplateFiles files =
      TemplateFiles::Read("t.mustache", "{{legal}}|{{{legal}}}|{{&legal}}", folder_.Path());
  EXPECT_EQ(mustache::Render(files, model, nullptr).text,
            "<a href=\"x\">Tom & Jerry's</a>|<a href=\"x\">Tom & Jerry's</a>|"
            "<a href=\"x\">Tom & Jerry's</a>");
}

TEST_F(Render, PartialsRenderInTheContextOfTheirTag) {
  // The partial has to exist before Of is called, as the files are read there. Its tag leaves off
  // the .mustache extension.
  testing::WriteFileBytes(folder_ / "field.mustache", "[{{name}}]");
  EXPECT_EQ(Of("{{#fields}}{{> field}}{{/fields}}"), "[OrderId][LineNo][Unit Price]");
}

struct LambdaCase {
  const char* text;
  const char* rendered;
};

// A lambda works on the rendered result of its section, not on the template text: with owner and
// name inside snake, "dbo Order Lines" is joined as one name. Nested sections run from the inside
// out, so camel gives orderLines first and upper then turns it into ORDERLINES.
TEST_F(Render, LambdasTransformWhatTheirSectionRendered) {
  // The bracket rows show when it acts: "Order Lines" has a blank and gets brackets, "table" is
  // left as it is, and a closing bracket within the text is doubled. In the same way sqlquote
  // doubles the quote in "it's".
  const LambdaCase cases[] = {
      {"{{#pascal}}{{name}}{{/pascal}}", "OrderLines"},
      {"{{#camel}}{{name}}{{/camel}}", "orderLines"},
      {"{{#snake}}{{name}}{{/snake}}", "order_lines"},
      {"{{#kebab}}{{name}}{{/kebab}}", "order-lines"},
      {"{{#upper}}{{name}}{{/upper}}", "ORDER LINES"},
      {"{{#lower}}{{name}}{{/lower}}", "order lines"},
      {"{{#snake}}{{owner}} {{name}}{{/snake}}", "dbo_order_lines"},
      {"{{#fields}}{{#camel}}{{name}}{{/camel}} {{/fields}}", "orderId lineNo unitPrice "},
      {"{{#upper}}{{#camel}}{{name}}{{/camel}}{{/upper}}", "ORDERLINES"},
      {"[{{#trim}}  \n {{name}}\t\n{{/trim}}]", "[Order Lines]"},
      {"{{#sqlquote}}it's {{name}}{{/sqlquote}}", "'it''s Order Lines'"},
      {"{{#bracket}}{{name}}{{/bracket}} {{#bracket}}{{kind}}{{/bracket}}", "[Order Lines] table"},
      {"{{#bracket}}a]b{{/bracket}}", "[a]]b]"},
      {"{{pascal}}",
       "error: a lambda (pascal, camel, snake, kebab, upper, lower, trim, sqlquote, "
       "bracket) is used as {{name}}; use it as a section: "
       "{{#pascal}}{{name}}{{/pascal}}"},
  };
  for (const LambdaCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Of(c.text), c.rendered);
  }
}

// The two int keys do not accept nulls and take int32. Unit Price does, so it takes *float64 and
// not the plain float64. The entry is written INT and the fields say int, so the lookup ignores
// case here too.
TEST_F(Render, LangTypeTakesTheNullableFormForFieldsThatAcceptNulls) {
  LanguageTypes types = LanguageTypes::Parse(
      R"({"INT": "int32", "decimal": {"type": "float64", "nullable": "*float64"}})", "types.json");
  ModelSettings settings;
  // Settings hold a pointer to the types, so the object must stay alive while the model is built.
  settings.types = &types;
  Data model = BuildModel({Objects()[0]}, settings);
  TemplateFiles files =
      TemplateFiles::Read("t.mustache", "{{#fields}}{{langType}};{{/fields}}", folder_.Path());
  EXPECT_EQ(mustache::Render(files, model, &ObjectOf(model, 0)).text, "int32;int32;*float64;");
}

}  // namespace
}  // namespace wendro::mustache

// CMPG required-input checks: the walk over the list, the prompt and focus
// of the first empty entry, and the error report of a faulty list.
#include <gtest/gtest.h>

#include "support/fake_controls.h"
#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

using fakes::ComboBox;
using fakes::ControlList;
using fakes::FakeRef;
using fakes::TextBox;
using Lines = std::vector<std::string>;

// Tests the checks that stop a form while a required field is empty or a required combo has no
// selection. The fake controls and the host write into one shared log, so a test can compare the
// order of property reads, message, focus and pointer changes across them. Each check sets the
// pointer to 11, walks the list up to the first empty entry, prompts, focuses that entry if it is
// enabled, and sets the pointer back to 0. A faulty list ends in an error message and false, not
// in an exception.
class RequiredInput : public testing::Test {
 protected:
  RequiredInput() {
    // Puts the host's calls into the same log as the controls' accesses; without it the tests
    // could not tell whether the message came before the focus.
    log->Follow(*host);
    cmpg->Mensaje(u"Faltan datos");
    cmpg->TituloMensaje(u"Clientes");
  }
  FakeRef Field(std::string name, Text text) {
    return TextBox(std::move(name), std::move(text), log);
  }
  // The selection is a zero-based ListIndex, and -1 means nothing is selected.
  FakeRef Combo(std::string name, int32_t selected) {
    auto c = ComboBox(std::move(name), {u"Lima", u"Quito"}, log);
    c->SetProperty(u"ListIndex", selected);
    return c;
  }
  // These fields are built without the shared log, and their text is not empty, so they pass.
  std::vector<FakeRef> Filled(int n) {
    std::vector<FakeRef> fields;
    for (int i = 0; i < n; ++i) fields.push_back(TextBox("txt" + std::to_string(i), u"x"));
    return fields;
  }
  bool Campos(Value list) { return cmpg->CamposRequeridos(list); }
  bool Combos(Value list) { return cmpg->CombosRequeridos(list); }
  // Picks out the pointer changes alone, so a test can check that each 11 is followed by a 0
  // without spelling out the accesses between.
  std::vector<std::string> Pointers() const { return log->LinesStartingWith("SetMousePointer"); }

  // Members are initialised in the order declared, so host must stay above cmpg, which is created
  // from it.
  std::shared_ptr<RecordingHost> host = RecordingHost::create(Locale::Default());
  std::shared_ptr<fakes::CallLog> log = fakes::CallLog::create();
  std::shared_ptr<CMPG> cmpg = CMPG::create(host);
};

TEST_F(RequiredInput, CamposStopsAtTheFirstEmptyVisibleField) {
  auto name = Field("txtNombre", u"Ana");
  auto city = Field("txtCiudad", u"   ");
  auto phone = Field("txtFono", u"");
  EXPECT_FALSE(Campos(ControlList({name, city, phone})));
  // Visible is read before Text, and the message comes before the focus. The city holds only
  // blanks, which counts as empty.
  EXPECT_EQ(log->Lines(),
            (Lines{"SetMousePointer(11)", "txtNombre.Visible", "txtNombre.Text",
                   "txtCiudad.Visible", "txtCiudad.Text", "ShowMessage(Faltan datos, 64, Clientes)",
                   "txtCiudad.Enabled", "txtCiudad.SetFocus()", "SetMousePointer(0)"}));
  EXPECT_EQ(phone->Accesses().size(), 0u) << "later entries are not examined";
}

TEST_F(RequiredInput, CamposTellsEmptyFromFilled) {
  // Only blanks are trimmed: a lone tab counts as filled. A hidden field passes even when empty.
  struct Case {
    Text text;
    bool visible;
    bool passes;
  } cases[] = {
      {u"", true, false},  {u"  ", true, false}, {u" a ", true, true},
      {u"\t", true, true}, {u"", false, true},   {u"0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << ToUtf8(c.text) << "\" visible " << c.visible);
    // The record is cleared for each row, since the message count below is per row.
    host->ClearRecord();
    auto field = Field("txt", c.text);
    field->SetProperty(u"Visible", c.visible);
    EXPECT_EQ(Campos(ControlList({field})), c.passes);
    EXPECT_EQ(host->Messages().size(), c.passes ? 0u : 1u);
    EXPECT_EQ(field->FocusCount(), c.passes ? 0 : 1);
  }
}

TEST_F(RequiredInput, ADisabledEntryIsReportedButNotFocused) {
  auto field = Field("txt", u"");
  field->SetProperty(u"Enabled", false);
  EXPECT_FALSE(Campos(ControlList({field})));
  auto combo = Combo("cbo", -1);
  combo->SetProperty(u"Enabled", false);
  EXPECT_FALSE(Combos(ControlList({combo})));
  EXPECT_EQ(host->MessageTexts(), (std::vector<Text>{u"Faltan datos", u"Faltan datos"}));
  EXPECT_EQ(field->FocusCount() + combo->FocusCount(), 0);
  // The pointer must return to 0 after both calls even though neither reached a focus.
  EXPECT_EQ(Pointers(), (Lines{"SetMousePointer(11)", "SetMousePointer(0)", "SetMousePointer(11)",
                               "SetMousePointer(0)"}));
}

TEST_F(RequiredInput, CombosWantASelectionInEveryEntryVisibleOrNot) {
  auto city = Combo("cboCiudad", 0);
  auto country = Combo("cboPais", -1);
  country->SetProperty(u"Visible", false);
  EXPECT_FALSE(Combos(ControlList({city, country})));
  // No Visible read appears for either combo, unlike the text fields, so the hidden country is
  // still required.
  EXPECT_EQ(log->Lines(), (Lines{"SetMousePointer(11)", "cboCiudad.ListIndex", "cboPais.ListIndex",
                                 "ShowMessage(Faltan datos, 64, Clientes)", "cboPais.Enabled",
                                 "cboPais.SetFocus()", "SetMousePointer(0)"}));
  // The combo stays hidden; the selection alone makes the list pass.
  country->SetProperty(u"ListIndex", int32_t{1});
  EXPECT_TRUE(Combos(ControlList({city, country})));
}

TEST_F(RequiredInput, ListsOfAnyLengthAreWalkedWhole) {
  // An empty list passes. 255 and 256 lie on either side of what a single byte can count, and 300
  // is well beyond it.
  for (int n : {0, 1, 255, 256, 300}) {
    SCOPED_TRACE(n);
    log->Clear();
    host->ClearRecord();
    EXPECT_TRUE(Campos(ControlList(Filled(n))));
    EXPECT_TRUE(host->Messages().empty());
    EXPECT_EQ(Pointers(), (Lines{"SetMousePointer(11)", "SetMousePointer(0)"}));
  }
  std::vector<FakeRef> fields = Filled(300);
  // Only the last of 300 entries is empty, so a refusal proves that the walk got that far.
  fields.back()->SetProperty(u"Text", Text());
  EXPECT_FALSE(Campos(ControlList(fields)));
  EXPECT_EQ(fields.back()->FocusCount(), 1);
  EXPECT_EQ(host->MessageTexts(), std::vector<Text>{u"Faltan datos"});
}

TEST_F(RequiredInput, AFaultyListEndsInTheErrorReport) {
  auto name = Field("txtNombre", u"Ana");
  // Each list breaks in a different place: its lower bound, a missing property, an entry of the
  // wrong type, an empty reference, or the list itself. Where a good field comes first, the walk
  // passes it before failing.
  struct Case {
    const char* what;
    Value list;
    int number;
  } cases[] = {
      {"lower bound above 0", ControlList({name}, 1), 9},
      {"entry without Text", ControlList({name, Combo("cbo", 0)}), 438},
      {"entry that is no control", Value(ValueArray{0, {Value(u"txtNombre")}}), 13},
      {"entry that is Nothing", Value(ValueArray{0, {Value(ObjectRef())}}), 91},
      {"no list at all", Value(int32_t{3}), 13},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    host->ClearRecord();
    EXPECT_FALSE(Campos(c.list));
    ASSERT_EQ(host->Messages().size(), 1u);
    const RecordedMessage& report = host->Messages()[0];
    // The rows compare only the part with the number; the full wording is checked once, after the
    // loop, on the last row.
    const Text prefix = u"Error: [" + FromUtf8(std::to_string(c.number)) + u"] ";
    EXPECT_EQ(report.text.substr(0, prefix.size()), prefix) << ToUtf8(report.text);
    // Style and caption set this report apart from the prompt, which uses 64 and the caption
    // assigned in the fixture.
    EXPECT_EQ(report.style, kIconExclamation);
    EXPECT_EQ(report.caption, u"Wendro");
    // The pointer is restored on the failing path too; otherwise it would stay at 11 after an
    // error.
    EXPECT_EQ(Pointers(), (Lines{"SetMousePointer(11)", "SetMousePointer(0)"}));
  }
  EXPECT_EQ(host->MessageTexts().back(), u"Error: [13] Type mismatch");
  // A combo without ListIndex fails the same way.
  EXPECT_FALSE(Combos(ControlList({name})));
  // False alone would also fit a combo without a selection, so the style shows that this was an
  // error.
  EXPECT_EQ(host->Messages().back().style, kIconExclamation);
}

TEST_F(RequiredInput, LateBoundCallsAnswerAnAutomationBoolean) {
  Value args[] = {ControlList({Field("txt", u"x")})};
  EXPECT_EQ(CallMethod(cmpg, u"CamposRequeridos", args), Value(true));
  // With nothing selected the late-bound call still prompts, and its answer is a Boolean false.
  Value combos[] = {ControlList({Combo("cbo", -1)})};
  EXPECT_EQ(CallMethod(cmpg, u"CombosRequeridos", combos), Value(false));
}

}  // namespace
}  // namespace wendro

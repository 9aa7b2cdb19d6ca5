// CMPG window and control effects on the recording host and fake forms:
// the calls made, their order and values, and every failure path.
#include <gtest/gtest.h>

#include "support/fake_controls.h"
#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

using fakes::FakeRef;
using Lines = std::vector<std::string>;

// The log follows the host and is also given to the fake controls, so host calls and control
// accesses end up in one list and their order can be compared.
class WindowEffects : public testing::Test {
 protected:
  WindowEffects() { log->Follow(*host); }

  // The rectangles drawn, as "(left, top)-(right, bottom)".
  Lines Rectangles() const {
    Lines out;
    for (const HostCall& c : host->CallsNamed("Rectangle")) {
      // The coordinates start at the second argument, as the first is the handle of the drawing
      // surface.
      out.push_back("(" + std::to_string(c.args[1].AsInteger32()) + ", " +
                    std::to_string(c.args[2].AsInteger32()) + ")-(" +
                    std::to_string(c.args[3].AsInteger32()) + ", " +
                    std::to_string(c.args[4].AsInteger32()) + ")");
    }
    return out;
  }
  // The names of the host's calls, in order.
  Lines CallNames() const {
    Lines out;
    for (const HostCall& c : host->Calls()) out.push_back(c.name);
    return out;
  }
  FakeRef Form(double width, double height) { return fakes::Form("frm", width, height, log); }

  std::shared_ptr<RecordingHost> host = RecordingHost::create(Locale::Default());
  std::shared_ptr<fakes::CallLog> log = fakes::CallLog::create();
  std::shared_ptr<CMPG> cmpg = CMPG::create(host);
};

// --- Explosion and Implosion ---------------------------------------------------------

TEST_F(WindowEffects, ExplosionGrowsRectanglesCentredOnTheWindow) {
  // The window is 400 by 200 with its centre at (300, 150). Rectangle i of 4 has i quarters of
  // that size around the same centre, so the first is 100 by 50, from (250, 125) to (350, 175),
  // and the last is the window itself.
  host->AddWindow(7, Rect{100, 50, 500, 250});
  cmpg->Explosion(7, 4, Colores::Rojo);
  EXPECT_EQ(Rectangles(), (Lines{"(250, 125)-(350, 175)", "(200, 100)-(400, 200)",
                                 "(150, 75)-(450, 225)", "(100, 50)-(500, 250)"}));
  // The brush is selected for the drawing, then everything is given back in
  // reverse order.
  EXPECT_EQ(
      log->Lines(),
      (Lines{"GetWindowRect(7)", "GetDC(0)", "CreateSolidBrush(255)", "SelectObject(100, 101)",
             "Rectangle(100, 250, 125, 350, 175)", "Rectangle(100, 200, 100, 400, 200)",
             "Rectangle(100, 150, 75, 450, 225)", "Rectangle(100, 100, 50, 500, 250)",
             "SelectObject(100, 1)", "ReleaseDC(0, 100)", "DeleteObject(101)"}));
  // Every handle taken must have been given back. The old brush, 1, is selected again before 101
  // is deleted, because a brush must not be deleted while it is still selected.
  EXPECT_TRUE(host->DrawingBalanced());
  EXPECT_TRUE(host->Messages().empty());
}

// The list is that of Explosion read backwards, from the whole window down to a quarter of it. The
// colour 16711680 is 255 in the third byte, where blue is kept.
TEST_F(WindowEffects, ImplosionDrawsTheSameRectanglesShrinking) {
  host->AddWindow(7, Rect{100, 50, 500, 250});
  cmpg->Implosion(7, 4, Colores::Azul);
  EXPECT_EQ(Rectangles(), (Lines{"(100, 50)-(500, 250)", "(150, 75)-(450, 225)",
                                 "(200, 100)-(400, 200)", "(250, 125)-(350, 175)"}));
  EXPECT_EQ(host->CallsNamed("CreateSolidBrush")[0].ToString(), "CreateSolidBrush(16711680)");
  EXPECT_TRUE(host->DrawingBalanced());
}

TEST_F(WindowEffects, NoStepsOrNoWindowDrawNothingVisible) {
  host->AddWindow(7, Rect{100, 50, 500, 250});
  // Zero and negative step counts are accepted without a message and simply draw no rectangle.
  for (int16_t steps : {0, -3}) {
    host->ClearRecord();
    cmpg->Explosion(7, steps, Colores::Verde);
    EXPECT_TRUE(Rectangles().empty());
  }
  // A handle that is no window: empty rectangles at the screen's origin.
  host->ClearRecord();
  // The steps are still carried out, so two steps draw two rectangles of no size, and the drawing
  // resources are taken and given back as usual.
  cmpg->Implosion(99, 2, Colores::Verde);
  EXPECT_EQ(Rectangles(), (Lines{"(0, 0)-(0, 0)", "(0, 0)-(0, 0)"}));
  EXPECT_TRUE(host->Messages().empty());
  EXPECT_TRUE(host->DrawingBalanced());
}

TEST_F(WindowEffects, AWindowTooLargeForSixteenBitsTakesNoResource) {
  // A width of 40000 is beyond 32767, the largest 16-bit number. The failure comes right after the
  // window is measured and before GetDC, so there is nothing to give back.
  host->AddWindow(7, Rect{0, 0, 40000, 300});
  cmpg->Explosion(7, 4, Colores::Rojo);
  EXPECT_EQ(CallNames(), (Lines{"GetWindowRect", "ShowMessage"}));
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text, u"Error: [6] Overflow");
  EXPECT_EQ(host->Messages()[0].style, kIconCritical);
  EXPECT_EQ(host->Messages()[0].caption, u"Wendro");
}

TEST_F(WindowEffects, AFailureWhileDrawingGivesBackWhatWasTaken) {
  // The third rectangle's right edge, 32775, is beyond 16 bits.
  host->AddWindow(7, Rect{32600, 0, 32800, 100});
  // The window is only 200 by 100, so its size passes and the failure comes inside the loop.
  // Around the centre at 32700 the rectangles are 50, 100 and 150 wide, with right edges at 32725,
  // 32750 and 32775; two are drawn and the third overflows.
  cmpg->Explosion(7, 4, Colores::Rojo);
  EXPECT_EQ(Rectangles().size(), 2u);
  // The cleanup comes before the message, so no screen resource is held while the user reads it.
  EXPECT_EQ(CallNames(),
            (Lines{"GetWindowRect", "GetDC", "CreateSolidBrush", "SelectObject", "Rectangle",
                   "Rectangle", "SelectObject", "ReleaseDC", "DeleteObject", "ShowMessage"}));
  EXPECT_EQ(host->MessageTexts(), std::vector<Text>{u"Error: [6] Overflow"});
  EXPECT_TRUE(host->DrawingBalanced());
}

// Each resource is released on its own account. Without a drawing surface the brush is still
// deleted, without a brush the surface is still released, and nothing is selected in either case.
TEST_F(WindowEffects, ResourcesThatCouldNotBeObtainedAreNotGivenBack) {
  host->AddWindow(7, Rect{0, 0, 40, 20});
  host->FailCallsNamed("GetDC");
  cmpg->Explosion(7, 1, Colores::Rojo);
  EXPECT_TRUE(host->CallsNamed("ReleaseDC").empty());
  EXPECT_TRUE(host->CallsNamed("SelectObject").empty());
  EXPECT_EQ(host->CallsNamed("DeleteObject").size(), 1u);
  EXPECT_TRUE(host->DrawingBalanced());

  // A second host keeps the failing GetDC of the first out of this half, which tests a failing
  // brush alone.
  auto other = RecordingHost::create();
  other->AddWindow(7, Rect{0, 0, 40, 20});
  other->FailCallsNamed("CreateSolidBrush");
  CMPG::create(other)->Implosion(7, 1, Colores::Rojo);
  EXPECT_TRUE(other->CallsNamed("SelectObject").empty());
  EXPECT_TRUE(other->CallsNamed("DeleteObject").empty());
  EXPECT_EQ(other->CallsNamed("ReleaseDC").size(), 1u);
  EXPECT_TRUE(other->DrawingBalanced());
}

// --- Gradiente ---------------------------------------------------------------------------

struct Band {
  int32_t top, right, bottom, colour;
};

// Reads the bands back from the Line calls recorded by the fake form. The first argument and the
// left edge must be the same for every band, so they are checked here and left out of Band.
std::vector<Band> Bands(const FakeRef& form) {
  std::vector<Band> bands;
  for (const fakes::MemberAccess& line : form->CallsOf(u"Line")) {
    EXPECT_EQ(line.args[0], Value(int16_t{38}));
    EXPECT_EQ(line.args[1], Value(int32_t{0}));
    bands.push_back(Band{line.args[2].AsInteger32(), line.args[3].AsInteger32(),
                         line.args[4].AsInteger32(), line.args[5].AsInteger32()});
  }
  return bands;
}

// Red is in the lowest byte, then green, then blue, so Rgb(255, 128, 0) is 255 + 128 * 256 =
// 33023. The shifts are done before the "or".
int32_t Rgb(int32_t r, int32_t g, int32_t b) {
  return r | g << 8 | b << 16;
}

TEST_F(WindowEffects, GradienteDarkensSixtyThreeBandsFromTheTop) {
  ObjectRef form = Form(500, 630);
  int32_t red = 255, green = 128, blue = 0;
  // The three colours are passed by reference and used as the running values, so the call changes
  // the caller's variables.
  cmpg->Gradiente(form, red, green, blue);
  std::vector<Band> bands = Bands(std::static_pointer_cast<fakes::FakeControl>(form));
  ASSERT_EQ(bands.size(), 63u);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // A height of 630 divided by 63 gives bands of exactly 10, each starting where the one above
    // ends.
    EXPECT_EQ(bands[i].top, 10 * static_cast<int32_t>(i));
    EXPECT_EQ(bands[i].bottom, bands[i].top + 10);
    EXPECT_EQ(bands[i].right, 500);
  }
  EXPECT_EQ(bands[0].colour, Rgb(255, 128, 0));
  EXPECT_EQ(bands[1].colour, Rgb(251, 124, 0));
  // Each band takes 4 from every component and stops at 0. Band 32 has red 255 - 128 = 127 and
  // green 128 - 128 = 0, and band 62 has red 255 - 248 = 7.
  EXPECT_EQ(bands[32].colour, Rgb(127, 0, 0));
  EXPECT_EQ(bands[62].colour, Rgb(7, 0, 0));
  // The subtraction also runs after the last band, so red ends at 255 - 63 * 4 = 3 and not at the
  // 7 that was painted last.
  EXPECT_EQ((std::vector{red, green, blue}), (std::vector{3, 0, 0}));
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(WindowEffects, GradienteRoundsTheBandHeightAndPaintsLargeObjects) {
  // The band height is rounded once and then repeated, so the bands need not end at the form's
  // edge: 70000 / 63 gives 1111, and 63 bands reach 69993.
  struct Case {
    double width, height;
    int32_t step, right;
  } cases[] = {
      {100.4, 100, 2, 100},           // 1.59 rounds to 2, reaching down to 126
      {99.5, 94.5, 2, 100},           // 1.5 and 99.5: halves to even
      {100000, 70000, 1111, 100000},  // beyond 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    auto fake = Form(c.width, c.height);
    ObjectRef form = fake;
    int32_t red = 300, green = 0, blue = 40;
    cmpg->Gradiente(form, red, green, blue);
    std::vector<Band> bands = Bands(fake);
    ASSERT_EQ(bands.size(), 63u);
    EXPECT_EQ(bands[0].bottom, c.step);
    EXPECT_EQ(bands[62].bottom, 63 * c.step);
    EXPECT_EQ(bands[62].right, c.right);
    EXPECT_EQ(bands[0].colour, Rgb(255, 0, 40)) << "a component above 255 counts as 255";
    // The limit of 255 applies to the painted colour and not to the variable, so red counts down
    // from 300 and ends at 300 - 252 = 48.
    EXPECT_EQ((std::vector{red, green, blue}), (std::vector{48, 0, 0}));
  }
  EXPECT_TRUE(host->Messages().empty());
}

// Gradiente shows its failures as a message and does not throw, so every row expects exactly one
// message with the critical icon. The height of 1e12 fails because even a 63rd of it is beyond 32
// bits.
TEST_F(WindowEffects, GradienteReportsWhatItCannotPaint) {
  struct Case {
    const char* what;
    ObjectRef object;
    int32_t red;
    Text report;
  } cases[] = {
      {"no Line method", fakes::TextBox("txt", u""), 10,
       u"Error: [438] Object doesn't support this property or method: Line"},
      {"height beyond 32 bits", Form(10, 1e12), 10, u"Error: [6] Overflow"},
      {"a component beyond 16 bits", Form(10, 630), 40000, u"Error: [6] Overflow"},
      {"a negative component", Form(10, 630), -1, u"Error: [5] Invalid procedure call or argument"},
      {"no object", nullptr, 10, u"Error: [91] Object variable or With block variable not set"},
  };
  // The rows are not const because Gradiente takes the object by reference.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->ClearRecord();
    int32_t red = c.red, green = 0, blue = 0;
    cmpg->Gradiente(c.object, red, green, blue);
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_EQ(host->Messages()[0].text, c.report);
    EXPECT_EQ(host->Messages()[0].style, kIconCritical);
  }
}

// --- centring, embossing, selection -------------------------------------------------------

TEST_F(WindowEffects, CentrarFormaUsesTheScreenSizeUnrounded) {
  // Left is (800 - 301) / 2 = 249.5, kept with its half, and Top is (600 - 200) / 2 = 200. The log
  // also fixes the order: width and left first, then height and top.
  host->SetScreenSize(800, 600);
  auto form = Form(301, 200);
  cmpg->CentrarForma(form);
  EXPECT_EQ(log->LinesStartingWith("frm."),
            (Lines{"frm.Width", "frm.Left = 249.5", "frm.Height", "frm.Top = 200"}));
}

// The white copy is printed at the given position and the shade 15 units away in both directions,
// to 115 and 65 when embossed and to 85 and 35 when not. The order matters, since the later print
// lies over the earlier one.
TEST_F(WindowEffects, EmbosadoPrintsAWhiteCopyThenTheShade) {
  struct Case {
    TipoEmbosadoTexto shade;
    TipoDespliegeTexto look;
    Lines second;
  } cases[] = {
      {TipoEmbosadoTexto::Gris3D,
       TipoDespliegeTexto::Embossed,
       {"frm.CurrentX = 115", "frm.CurrentY = 65", "frm.ForeColor = 8421504", "frm.Print(Hola)"}},
      {TipoEmbosadoTexto::Negro3D,
       TipoDespliegeTexto::NoEmbossed,
       {"frm.CurrentX = 85", "frm.CurrentY = 35", "frm.ForeColor = 0", "frm.Print(Hola)"}},
  };
  for (const Case& c : cases) {
    log->Clear();
    auto form = Form(100, 100);
    cmpg->Embosado(form, u"Hola", 100, 50, c.shade, c.look);
    Lines expected{"frm.CurrentX = 100", "frm.CurrentY = 50", "frm.ForeColor = 16777215",
                   "frm.Print(Hola)"};
    expected.insert(expected.end(), c.second.begin(), c.second.end());
    EXPECT_EQ(log->Lines(), expected);
  }
}

TEST_F(WindowEffects, EmbosadoShadesComeFromTheSixteenColourPalette) {
  // The colours have blue in the highest byte and red in the lowest, so 0x0000FF is pure red.
  // ForeColor is left at the shade after the call, which is why reading the property is enough to
  // check it.
  const int32_t expected[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int32_t n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    auto form = Form(100, 100);
    cmpg->Embosado(form, u"x", 0, 0, static_cast<TipoEmbosadoTexto>(n),
                   TipoDespliegeTexto::Embossed);
    EXPECT_EQ(form->Property(u"ForeColor"), Value(expected[n]));
  }
}

TEST_F(WindowEffects, EmbosadoFailsBackOnAColourOutsideThePalette) {
  auto form = Form(100, 100);
  // 16 is one past the last palette entry. Unlike Gradiente, this member lets the error reach the
  // caller, and no message is shown.
  try {
    cmpg->Embosado(form, u"Hola", 0, 0, static_cast<TipoEmbosadoTexto>(16),
                   TipoDespliegeTexto::Embossed);
    ADD_FAILURE() << "no failure";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 5);
  }
  EXPECT_EQ(form->CallsOf(u"Print").size(), 1u) << "the white copy is already printed";
  // The shade's position is set before its colour is looked up and fails.
  EXPECT_EQ(log->Lines(), (Lines{"frm.CurrentX = 0", "frm.CurrentY = 0", "frm.ForeColor = 16777215",
                                 "frm.Print(Hola)", "frm.CurrentX = 15", "frm.CurrentY = 15"}));
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(WindowEffects, CentrarControlSetsOnlyTheSourceLeft) {
  auto source = fakes::TextBox("src", u"", log);
  auto destination = fakes::TextBox("dst", u"", log);
  // The widths differ by an odd number on purpose: (1000 - 401) / 2 = 299.5 shows that the result
  // is not rounded. The destination's own position is never read, as the log shows.
  source->SetProperty(u"Width", 1000);
  destination->SetProperty(u"Width", 401);
  cmpg->CentrarControl(source, destination);
  EXPECT_EQ(log->Lines(), (Lines{"src.Width", "dst.Width", "src.Left = 299.5"}));
  // A destination without a width fails back before anything is moved.
  source->SetProperty(u"Left", 7);
  // Both widths are read before Left is set, so a failure on the second one leaves the source at
  // 7.
  EXPECT_THROW(cmpg->CentrarControl(source, DynamicObject::create()), AutomationError);
  EXPECT_EQ(source->Property(u"Left"), Value(7));
}

// The kind passed by the caller decides which text is measured, not the object itself. A masked
// control uses the formatted text, 10 characters for "12/05/2001" against 6 without the mask. An
// unknown kind only moves the start of the selection to 0.
TEST_F(WindowEffects, AutoSelectSelectsTheWholeTextByKindOfControl) {
  auto masked = fakes::MaskEditBox("msk", u"120501", u"12/05/2001", log);
  cmpg->AutoSelect(masked, TipoControl::MaskEditBox);
  auto text = fakes::TextBox("txt", u"Lima", log);
  cmpg->AutoSelect(text, TipoControl::TextBox);
  auto other = fakes::TextBox("oth", u"Lima", log);
  cmpg->AutoSelect(other, static_cast<TipoControl>(3));
  EXPECT_EQ(log->Lines(),
            (Lines{"msk.SelStart = 0", "msk.FormattedText", "msk.SelLength = 10",
                   "txt.SelStart = 0", "txt.Text", "txt.SelLength = 4", "oth.SelStart = 0"}));
  // A text box announced as a masked control has no FormattedText, and that error goes to the
  // caller.
  EXPECT_THROW(cmpg->AutoSelect(fakes::TextBox("t", u""), TipoControl::MaskEditBox),
               AutomationError);
}

// --- ElementoCombo and DisplayError ------------------------------------------------------------

TEST_F(WindowEffects, ElementoComboSelectsTheFirstEntryOfTheTextInAnyCase) {
  // The first match wins, so "madrid" selects entry 1, "MADRID", and not the exact spelling at 2.
  // Text that is not found sets -1, while an empty list leaves ListIndex alone.
  struct Case {
    std::vector<Text> items;
    Text wanted;
    Value index;  // Empty: ListIndex left alone
  } cases[] = {
      {{u"Lima", u"MADRID", u"madrid"}, u"madrid", int32_t{1}},
      {{u"Lima", u"MADRID"}, u"Quito", int32_t{-1}},
      {{u"Lima", u"MADRID"}, u"madrid ", int32_t{-1}},  // blanks count
      {{u"Córdoba", u"Ñuñoa"}, u"ÑUÑOA", int32_t{1}},
      {{}, u"Lima", Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.wanted));
    log->Clear();
    auto combo = fakes::ComboBox("cbo", c.items, log);
    // Starting from Empty makes an untouched ListIndex distinguishable from one that was set to
    // -1.
    combo->SetProperty(u"ListIndex", Value());
    cmpg->ElementoCombo(combo, c.wanted);
    EXPECT_EQ(combo->Property(u"ListIndex"), c.index);
    // The pointer change must enclose all the work on the combo: it is the first thing in the log
    // and its reset is the last.
    EXPECT_EQ(log->Lines().front(), "SetMousePointer(11)");
    EXPECT_EQ(log->Lines().back(), "SetMousePointer(0)");
  }
  EXPECT_TRUE(host->Messages().empty());
}

TEST_F(WindowEffects, ElementoComboReportsAFaultyComboAndRestoresThePointer) {
  // A text box has no ListCount, so the search fails at once. The error is shown with the
  // exclamation icon and not thrown, and the pointer is still reset at the very end.
  cmpg->ElementoCombo(fakes::TextBox("txt", u"", log), u"Lima");
  ASSERT_EQ(host->Messages().size(), 1u);
  EXPECT_EQ(host->Messages()[0].text,
            u"Error: [438] Object doesn't support this property or method: ListCount");
  EXPECT_EQ(host->Messages()[0].style, kIconExclamation);
  EXPECT_EQ(log->Lines().back(), "SetMousePointer(0)");
}

TEST_F(WindowEffects, DisplayErrorShowsTheRecordedErrorWhateverItsArguments) {
  // No error is recorded yet, so the message has number 0 and an empty description, and nothing of
  // 3, "a", "b" or "c" appears in it.
  cmpg->DisplayError(3, u"a", u"b", u"c");
  host->SetRecordedError(RecordedError{53, u"File not found"});
  cmpg->DisplayError(0, u"", u"", u"");
  EXPECT_EQ(log->Lines(), (Lines{"ShowMessage(Error: [0] , 16, Wendro)",
                                 "ShowMessage(Error: [53] File not found, 16, Wendro)"}));
}

TEST_F(WindowEffects, LateBoundGradienteWritesTheColoursBack) {
  // The colours are passed as a 32-bit number, a text and a 16-bit number to show that each is
  // converted on the way in. On the way out, 255 has become 3 and 128 has become 0, and the text
  // argument now holds a number.
  Value args[] = {Value(ObjectRef(Form(10, 630))), Value(int32_t{255}), Value(u"128"),
                  Value(int16_t{0})};
  CallMethod(cmpg, u"Gradiente", args);
  EXPECT_EQ(args[1], Value(int32_t{3}));
  EXPECT_EQ(args[2], Value(int32_t{0}));
  EXPECT_EQ(args[3], Value(int32_t{0}));
}

}  // namespace
}  // namespace wendro

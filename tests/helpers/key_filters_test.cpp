// CMPG key filters over their whole code range, with the controls they read.
#include <gtest/gtest.h>

#include <functional>

#include "support/fake_controls.h"
#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {
namespace {

using fakes::TextBox;

// Every single-byte code, the codes just outside, and the 16-bit extremes.
std::vector<int16_t> AllCodes() {
  std::vector<int16_t> codes{-32768, -1000, 1000, 32767};
  for (int c = -2; c <= 257; ++c) codes.push_back(static_cast<int16_t>(c));
  return codes;
}

bool InRange(int16_t k, int low, int high) {
  return k >= low && k <= high;
}
bool Wide(int16_t k) {
  return k < 0 || k > 255;
}
bool Digit(int16_t k) {
  return InRange(k, 48, 57);
}
bool LineEdit(int16_t k) {
  return InRange(k, 8, 10);
}

struct Outcome {
  int16_t code;
  int beeps;
  friend bool operator==(const Outcome&, const Outcome&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "code " << o.code << ", " << o.beeps << " beep(s)";
  }
};

class KeyFilters : public testing::Test {
 protected:
  // Runs a filter on one code and returns what became of it.
  Outcome Run(const std::function<void(int16_t&)>& filter, int16_t code) {
    host->ClearRecord();
    filter(code);
    return Outcome{code, host->BeepCount()};
  }
  // What a kept key and a discarded one give.
  static Outcome Kept(int16_t k) { return {k, 0}; }
  static Outcome Discarded(bool beep = true) { return {0, beep ? 1 : 0}; }

  std::shared_ptr<RecordingHost> host = RecordingHost::create(Locale::Default());
  std::shared_ptr<CMPG> cmpg = CMPG::create(host);
};

TEST_F(KeyFilters, SoloNumerosKeepsDigitsAndEditingCodes) {
  for (int16_t k : AllCodes()) {
    SCOPED_TRACE(k);
    bool kept = LineEdit(k) || Digit(k) || Wide(k);
    EXPECT_EQ(Run([&](int16_t& c) { cmpg->SoloNumeros(c); }, k), kept ? Kept(k) : Discarded());
  }
}

TEST_F(KeyFilters, SoloFechaFollowsTheDatePatternByTextLength) {
  const Text typed = u"12/05/20abcdef";
  for (std::size_t length = 0; length <= 13; ++length) {
    auto field = TextBox("txtFecha", typed.substr(0, length));
    for (int16_t k : AllCodes()) {
      SCOPED_TRACE(testing::Message() << "length " << length << ", key " << k);
      Outcome expected = Discarded();
      if (length > 10) {
        // Complete: every key goes silently, but backspace still corrects.
        expected = k == 8 ? Kept(k) : Discarded(false);
      } else if (length >= 8) {
        expected = Kept(k);
      } else if (length == 2 || length == 5) {
        if (LineEdit(k) || Wide(k) || k == 47) expected = Kept(k);
      } else if (LineEdit(k) || Wide(k) || Digit(k)) {
        expected = Kept(k);
      }
      EXPECT_EQ(Run([&](int16_t& c) { cmpg->SoloFecha(field, c); }, k), expected);
    }
  }
}

TEST_F(KeyFilters, SApostrofoTurnsOnlyTheApostropheIntoTheAcuteAccent) {
  for (int16_t k : AllCodes()) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cmpg->SApostrofo(k), k == 39 ? 180 : k);
  }
  EXPECT_EQ(host->Calls().size(), 0u);
}

// The Western European code page: a-z, the accented letters from 224 (but
// not the division sign 247), and the three letters of 128-159 with an
// upper-case form there; sharp s, micro and the ordinals have none.
int16_t WesternUpperCase(int16_t k) {
  if (InRange(k, 97, 122) || (InRange(k, 224, 254) && k != 247))
    return static_cast<int16_t>(k - 32);
  switch (k) {
    case 154:
      return 138;  // s caron
    case 156:
      return 140;  // oe
    case 158:
      return 142;  // z caron
    case 255:
      return 159;  // y diaeresis
    default:
      return k;
  }
}

TEST_F(KeyFilters, MayusculasUpperCasesThroughTheCodePage) {
  for (int16_t k : AllCodes()) {
    SCOPED_TRACE(k);
    int16_t code = k;
    EXPECT_EQ(cmpg->Mayusculas(code), Value());
    EXPECT_EQ(code, WesternUpperCase(k));
  }
  EXPECT_EQ(host->BeepCount(), 0);
}

TEST_F(KeyFilters, MayusculasUsesTheLocaleCodePageAndRules) {
  struct Case {
    const char* locale;
    int16_t key, upper;
  } cases[] = {
      {"ru_RU", 224, 192},                       // Cyrillic a in windows-1251
      {"ru_RU", 184, 168},                       // io
      {"tr_TR", 105, 221},                       // dotted capital I in windows-1254
      {"en_US", 105, 73},  {"ru_RU", 152, 152},  // no character in windows-1251: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.locale << " " << c.key);
    auto other = CMPG::create(RecordingHost::create(Locale::FromName(c.locale)));
    int16_t code = c.key;
    other->Mayusculas(code);
    EXPECT_EQ(code, c.upper);
  }
}

TEST_F(KeyFilters, ValidaLongitudRefusesTheKeyAfterTheLimitPlusOne) {
  auto log = fakes::CallLog::create();
  log->Follow(*host);
  struct Case {
    Text text;
    uint8_t limit;
    int16_t key;
    bool refused;
  } cases[] = {
      {u"abcde", 5, 97, false},
      {u"abcdef", 5, 97, true},
      {u"abcdef", 5, 8, false},
      {u"", 0, 97, false},
      {u"a", 0, 97, true},
      {u"abcdef", 5, -5, true},
      {Text(255, u'x'), 255, 97, false},
      {Text(256, u'x'), 255, 97, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " chars, limit " << int{c.limit});
    log->Clear();
    host->ClearRecord();
    auto field = TextBox("txt", c.text, log);
    int16_t key = c.key;
    cmpg->ValidaLongitud(field, c.limit, key);
    EXPECT_EQ(key, c.refused ? 0 : c.key);
    if (c.refused) {
      EXPECT_EQ(log->Lines(),
                (std::vector<std::string>{"txt.Text",
                                          "ShowMessage(La longitud del campo es menor, 64, Wendro)",
                                          "txt.SetFocus()"}));
    } else {
      EXPECT_TRUE(host->Messages().empty());
      EXPECT_EQ(field->FocusCount(), 0);
    }
  }
}

// --- SoloDinero ----------------------------------------------------------------

class SoloDinero : public KeyFilters {
 protected:
  struct Result {
    int16_t result;
    int beeps;
    Text text_after;
  };
  Result Type(const Text& text, int32_t selected, int16_t key) {
    host->ClearRecord();
    auto field = TextBox("txtMonto", text);
    field->SetProperty(u"SelLength", selected);
    int16_t code = key;
    int16_t result = cmpg->SoloDinero(field, code);
    EXPECT_EQ(code, key) << "the passed code is never changed";
    return Result{result, host->BeepCount(), field->Property(u"Text").AsText()};
  }
};

TEST_F(SoloDinero, KeysByTextOverTheWholeCodeRange) {
  // Which codes pass on each text; every other code is discarded with a beep.
  struct Case {
    Text text;
    std::function<bool(int16_t)> kept;
  } cases[] = {
      {u"",
       [](int16_t k) {
         return LineEdit(k) || k == 26 || k == 45 || k == 46 || Digit(k) || Wide(k);
       }},
      // A point already there: no second one.
      {u"12.5", [](int16_t k) { return LineEdit(k) || k == 26 || k == 45 || Digit(k) || Wide(k); }},
      // Eight digits: one more fits.
      {u"12345678",
       [](int16_t k) {
         return LineEdit(k) || k == 26 || k == 45 || k == 46 || Digit(k) || Wide(k);
       }},
      // Nine digits: the integer part is full; the point and the sign still go.
      {u"123456789", [](int16_t k) { return LineEdit(k) || k == 45 || k == 46; }},
      // With a sign the integer part takes one more; no second sign.
      {u"-12345678",
       [](int16_t k) { return LineEdit(k) || k == 26 || k == 46 || Digit(k) || Wide(k); }},
      {u"-123456789", [](int16_t k) { return LineEdit(k) || k == 46; }},
      // Twelve characters with a point: one more digit.
      {u"12345678.123",
       [](int16_t k) { return LineEdit(k) || k == 26 || k == 45 || Digit(k) || Wide(k); }},
      // Thirteen: only the editing codes.
      {u"12345678.1234", [](int16_t k) { return LineEdit(k) || k == 26 || Wide(k); }},
  };
  for (const Case& c : cases) {
    for (int16_t k : AllCodes()) {
      SCOPED_TRACE(testing::Message() << "text \"" << ToUtf8(c.text) << "\", key " << k);
      Result r = Type(c.text, 0, k);
      if (c.kept(k)) {
        EXPECT_EQ(r.result, k);
        EXPECT_EQ(r.beeps, 0);
      } else {
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.beeps, 1);
      }
      EXPECT_EQ(r.text_after, c.text);
    }
  }
}

TEST_F(SoloDinero, ASelectionOfTheWholeTextIsTypedOver) {
  struct Case {
    Text text;
    int32_t selected;
    int16_t key, result;
    Text after;
  } cases[] = {
      {u"1234.56", 7, 53, 53, u""},         // "5" over everything
      {u"1234.56", 10, 55, 55, u""},        // a selection reported longer than the text
      {u"123456789", 9, 55, 55, u""},       // typed over, the digit fits again
      {u"12.5", 4, 46, 46, u""},            // the point is no second point
      {u"-5", 2, 45, 45, u""},              // nor the sign a second sign
      {u"1234.56", 2, 55, 55, u"1234.56"},  // the cents selected: the control replaces them
      {u"12.5", 1, 46, 0, u"12.5"},         // a partial selection keeps the point there
      {u"1234.56", 7, 8, 8, u"1234.56"},    // editing codes act on the selection
      {u"1234.56", 7, 9, 9, u"1234.56"},
      {u"1234.56", 7, 10, 10, u"1234.56"},
      {u"1234.56", 7, 26, 26, u"1234.56"},
      {u"1234.56", 7, 65, 0, u"1234.56"},  // a letter is refused, the text stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << ToUtf8(c.text) << ", " << c.selected << " selected, key " << c.key);
    Result r = Type(c.text, c.selected, c.key);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.beeps, c.result == 0 ? 1 : 0);
    EXPECT_EQ(r.text_after, c.after);
  }
}

TEST_F(SoloDinero, TwelveCharactersWithAPointTakeOneMoreDigit) {
  EXPECT_EQ(Type(u"12345678.123", 0, u'4').result, u'4');
  Result r = Type(u"12345678.1234", 0, u'5');
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.beeps, 1);
}

// --- through the dispatch interface and on faulty controls ----------------------

TEST_F(KeyFilters, LateBoundCallsWriteBackTheKeyCode) {
  // Each filter that changes its key code, with the arguments of a call
  // that changes it and the position of the code among them.
  struct Case {
    const char16_t* member;
    std::vector<Value> args;
    std::size_t key;
    Value after;
  } cases[] = {
      {u"SoloNumeros", {Value(int16_t{13})}, 0, Value(int16_t{0})},
      {u"Mayusculas", {Value(int16_t{241})}, 0, Value(int16_t{209})},
      {u"SoloFecha",
       {Value(ObjectRef(TextBox("txt", u"12"))), Value(int16_t{53})},
       1,
       Value(int16_t{0})},
      {u"ValidaLongitud",
       {Value(ObjectRef(TextBox("txt", u"abcdef"))), Value(int32_t{5}), Value(int32_t{97})},
       2,
       Value(int16_t{0})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.member));
    CallMethod(cmpg, c.member, c.args);
    EXPECT_EQ(c.args[c.key], c.after);
  }
  // SoloDinero answers with its result and leaves the caller's code alone.
  Value money[] = {Value(ObjectRef(TextBox("txt", u"12.5"))), Value(int16_t{46})};
  EXPECT_EQ(CallMethod(cmpg, u"SoloDinero", money), Value(int16_t{0}));
  EXPECT_EQ(money[1], Value(int16_t{46}));
}

TEST_F(KeyFilters, AControlWithoutTheMemberFailsBackToTheHost) {
  auto bare = fakes::Form("frm", 100, 100);  // no Text, no SelLength
  int16_t key = 53;
  EXPECT_THROW(cmpg->SoloFecha(bare, key), AutomationError);
  EXPECT_THROW(cmpg->SoloDinero(bare, key), AutomationError);
  EXPECT_THROW(cmpg->ValidaLongitud(bare, 5, key), AutomationError);
  try {
    cmpg->SoloFecha(nullptr, key);
    ADD_FAILURE() << "no failure";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 91);
  }
  EXPECT_TRUE(host->Messages().empty());
}

}  // namespace
}  // namespace wendro

// The CMPG frame: creation by name, the member table and argument coercion.
#include <gtest/gtest.h>

#include "support/error_of.h"
#include "support/text_printing.h"
#include "wendro/cmpg.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"
#include "wendro/wendro.h"

namespace wendro {
namespace {

// Exercises the object through its late-bound interface, where members are reached by name and
// arguments arrive as variants. Creation ties the object to a host, and that host's locale then
// decides how text arguments become numbers. Faults in names, argument counts or conversions
// surface as numbered automation errors, which ErrorOf captures so that each call can be compared
// with its number.
TEST(CmpgFrame, CreatableByNameOnTheGivenHost) {
  auto host = RecordingHost::create();
  ObjectRef object = CreateObject(u"Wendro.CMPG", host);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->ClassName(), u"CMPG");
  auto cmpg = std::dynamic_pointer_cast<CMPG>(object);
  ASSERT_NE(cmpg, nullptr);
  // Compares addresses: the object must use the very host it was given, not an equal one.
  EXPECT_EQ(&cmpg->GetHost(), host.get());
  // The name also works without its prefix, in lower case and with no host passed.
  EXPECT_NE(CreateObject(u"cmpg"), nullptr);
}

TEST(CmpgFrame, PublishesTheMembersInSlotOrder) {
  // Vector equality checks order and count as well as names, so a member added or moved must be
  // changed here too.
  const std::vector<Text> expected{
      u"Mensaje",         u"TituloMensaje",   u"FtoNumIns",        u"FtoFloatIns",
      u"FtoDateIns",      u"Explosion",       u"Implosion",        u"Gradiente",
      u"CentrarForma",    u"Embosado",        u"CentrarControl",   u"AutoSelect",
      u"ElementoCombo",   u"Traduce",         u"Mayusculas",       u"CamposRequeridos",
      u"StringToInteger", u"IntegerToString", u"SoloDinero",       u"SoloFecha",
      u"SoloNumeros",     u"ValidaLongitud",  u"CombosRequeridos", u"SApostrofo",
      u"SQLQuote",        u"Tiempo",          u"LeerItem",         u"BorrarItem",
      u"NuevoItem",       u"VerifyValue",     u"BracketField",     u"WriteSectionINI",
      u"WriteINI",        u"ReadINI",         u"DisplayError"};
  EXPECT_EQ(CMPG::create(RecordingHost::create())->MemberNames(), expected);
}

TEST(CmpgFrame, TextMembersStartEmptyAndKeepWhatIsAssigned) {
  auto cmpg = CMPG::create(RecordingHost::create());
  for (const char16_t* name :
       {u"Mensaje", u"TituloMensaje", u"FtoNumIns", u"FtoFloatIns", u"FtoDateIns"}) {
    SCOPED_TRACE(ToUtf8(name));
    EXPECT_EQ(GetProperty(cmpg, name), Value(Text()));
    // The leading blank shows that assignment does not trim.
    LetProperty(cmpg, name, Value(Text(u" x ") + name));
    EXPECT_EQ(GetProperty(cmpg, name), Value(Text(u" x ") + name));
  }
  // The typed getters must see what was assigned by name, so both routes share one store.
  EXPECT_EQ(cmpg->Mensaje(), u" x Mensaje");
  EXPECT_EQ(cmpg->FtoDateIns(), u" x FtoDateIns");
  // A number assigned late-bound is stored as its text.
  LetProperty(cmpg, u"ftonumins", Value(int32_t{7}));
  EXPECT_EQ(cmpg->FtoNumIns(), u"7");
}

TEST(CmpgFrame, ArgumentsAreCoercedUnderTheHostLocale) {
  auto cmpg = CMPG::create(RecordingHost::create(Locale::FromName("de_DE")));
  // Text read as a number with the host's decimal comma.
  EXPECT_EQ(CallMethod(cmpg, u"Traduce", {Value(u"1234,99")}),
            Value(u"UN MIL DOSCIENTOS TREINTA Y CUATRO"));
  // A double is accepted where it converts to the integer parameter.
  EXPECT_EQ(CallMethod(cmpg, u"IntegerToString", {Value(1.0)}), Value(u"Si"));
  EXPECT_EQ(CallMethod(cmpg, u"StringToInteger", {Value(u"si")}), Value(int16_t{1}));
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"Traduce", {Value(u"abc")}); }), 13);
  // 40000 is above the 16-bit maximum of 32767, so it fails as an overflow (6), whereas text that
  // is no number is a type mismatch (13).
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"IntegerToString", {Value(40000)}); }), 6);
  // Null does not become empty text; it fails with 94.
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"SQLQuote", {Value::Null()}); }), 94);
}

TEST(CmpgFrame, ChecksNamesAndArgumentCounts) {
  auto cmpg = CMPG::create(RecordingHost::create());
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"NoSuchMember"); }), 438);
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"Traduce"); }), 450);
  EXPECT_EQ(ErrorOf([&] { CallMethod(cmpg, u"Traduce", {Value(1), Value(2)}); }), 450);
  // Assigning to a method reports 450, as a wrong argument count does, and not the 438 of an
  // unknown name.
  EXPECT_EQ(ErrorOf([&] { LetProperty(cmpg, u"Traduce", Value(1)); }), 450);
}

}  // namespace
}  // namespace wendro

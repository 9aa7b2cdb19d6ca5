// Traduce: worked results word by word, the edges of the currency range,
// and a comparison with an independent expansion by groups of three.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "wendro/cmpg.h"
#include "wendro/recording_host.h"

namespace wendro {
namespace {

// Checks the Spanish words for a currency amount in three ways: fixed results, single words, and a
// second expansion that must agree over ranges and random samples. Amounts are held in ticks of a
// ten-thousandth, and Units turns whole units into ticks. Group spells a number below 1000, Expand
// joins such groups with their scale words, and FirstDifference walks a range comparing Expand
// with Traduce. Both sides must produce the same blanks, including doubled ones, because whole
// texts are compared.
Currency Units(int64_t whole) {
  return Currency{whole * Currency::kScale};
}

// Adds no separator, so each blank in an expected text is written in one of its pieces: "QUINCE "
// and " MIL " together give two blanks.
Text Join(std::initializer_list<const char16_t*> words) {
  Text out;
  for (const char16_t* w : words) out += w;
  return out;
}

class TraduceTest : public testing::Test {
 protected:
  std::shared_ptr<CMPG> cmpg_ = CMPG::create(RecordingHost::create());
};

struct WorkedResult {
  // The last four digits are the fraction, set apart by the final digit mark: 1'234'5600 is
  // 1234.56.
  int64_t ticks;
  Text words;
};

TEST_F(TraduceTest, WorkedResultsWordByWord) {
  // The fraction is cut off, not rounded, and the sign is dropped: 1234.56, -1234.56 and 1234.99
  // share the same words, and 0.99 gives CERO.
  const WorkedResult cases[] = {
      {0, u"CERO"},
      {9900, u"CERO"},
      {-5000, u"CERO"},
      {1'0000, Join({u"UN"})},
      {15'0000, Join({u"QUINCE "})},
      {20'0000, Join({u"VEINTE"})},
      {21'0000, Join({u"VEINTI", u"UN"})},
      {31'0000, Join({u"TREINTA", u" Y ", u"UN"})},
      {100'0000, Join({u"CIEN "})},
      {101'0000, Join({u"CIENTO ", u"UN"})},
      {115'0000, Join({u"CIENTO ", u"QUINCE "})},
      {1'000'0000, Join({u"UN", u" MIL "})},
      {1'001'0000, Join({u"UN", u" MIL ", u"UN"})},
      {1'234'5600, Join({u"UN", u" MIL ", u"DOSCIENTOS ", u"TREINTA", u" Y ", u"CUATRO"})},
      {-1'234'5600, Join({u"UN", u" MIL ", u"DOSCIENTOS ", u"TREINTA", u" Y ", u"CUATRO"})},
      {1'234'9900, Join({u"UN", u" MIL ", u"DOSCIENTOS ", u"TREINTA", u" Y ", u"CUATRO"})},
      {15'000'0000, Join({u"QUINCE ", u" MIL "})},
      {21'000'0000, Join({u"VEINTI", u"UN", u" MIL "})},
      {100'000'0000, Join({u"CIEN ", u" MIL "})},
      {1'000'000'0000, Join({u"UN", u" MILLON "})},
      {1'001'000'0000, Join({u"UN", u" MILLON ", u"UN", u" MIL "})},
      {2'000'000'0000, Join({u"DOS", u" MILLONES "})},
      {1'000'000'000'0000, Join({u"UN", u" MIL ", u" MILLONES "})},
      {1'001'000'000'0000, Join({u"UN", u" MIL ", u"UN", u" MILLONES "})},
      {1'000'000'000'000'0000, Join({u"UN", u" BILLON "})},
      {1'000'001'000'000'0000, Join({u"UN", u" BILLON ", u"UN", u" MILLONES "})},
      {2'000'000'000'000'0000, Join({u"DOS", u" BILLONES "})},
      {INT64_MAX, Join({u"NOVECIENTOS ", u"VEINTI",         u"DOS",     u" BILLONES ",
                        u"TRESCIENTOS ", u"TREINTA",        u" Y ",     u"SIETE",
                        u" MIL ",        u"DOSCIENTOS ",    u"TRES",    u" MILLONES ",
                        u"SEISCIENTOS ", u"OCHENTA",        u" Y ",     u"CINCO",
                        u" MIL ",        u"CUATROCIENTOS ", u"SETENTA", u" Y ",
                        u"SIETE"})},
  };
  for (const WorkedResult& c : cases) {
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(cmpg_->Traduce(Currency{c.ticks}), c.words);
  }
}

TEST_F(TraduceTest, EveryTeenTensAndHundredsWord) {
  EXPECT_EQ(cmpg_->Traduce(Units(10)), u"DIEZ ");
  EXPECT_EQ(cmpg_->Traduce(Units(16)), u"DIECISEIS ");
  EXPECT_EQ(cmpg_->Traduce(Units(19)), u"DIECINUEVE ");
  EXPECT_EQ(cmpg_->Traduce(Units(40)), u"CUARENTA");
  EXPECT_EQ(cmpg_->Traduce(Units(99)), u"NOVENTA Y NUEVE");
  EXPECT_EQ(cmpg_->Traduce(Units(500)), u"QUINIENTOS ");
  EXPECT_EQ(cmpg_->Traduce(Units(710)), u"SETECIENTOS DIEZ ");
  EXPECT_EQ(cmpg_->Traduce(Units(110)), u"CIENTO DIEZ ");
  // A teen before a scale word leaves two blanks.
  EXPECT_EQ(cmpg_->Traduce(Units(12'000'000)), u"DOCE  MILLONES ");
}

TEST_F(TraduceTest, TheSmallestAmountGivesTheWordsOfItsMagnitude) {
  // INT64_MIN ticks: whole part -922,337,203,685,477, the same words as the largest.
  EXPECT_EQ(cmpg_->Traduce(Currency{INT64_MIN}), cmpg_->Traduce(Currency{INT64_MAX}));
}

// An expansion by groups of three, written apart from Traduce's digit walk.
Text Group(int g) {
  static const char16_t* const units[] = {u"",      u"UN",   u"DOS",   u"TRES", u"CUATRO",
                                          u"CINCO", u"SEIS", u"SIETE", u"OCHO", u"NUEVE"};
  // Teens carry their own trailing blank, as the hundreds do, while units and tens have none. A
  // teen at the end of an amount therefore leaves a blank there.
  static const char16_t* const teens[] = {
      u"DIEZ ",   u"ONCE ",      u"DOCE ",       u"TRECE ",     u"CATORCE ",
      u"QUINCE ", u"DIECISEIS ", u"DIECISIETE ", u"DIECIOCHO ", u"DIECINUEVE "};
  // Entries 0 to 2 stay empty because Group handles those tens itself; they keep the index equal
  // to the digit. The hundreds table leaves 1 empty for the same reason.
  static const char16_t* const tens[] = {u"",         u"",          u"",        u"TREINTA",
                                         u"CUARENTA", u"CINCUENTA", u"SESENTA", u"SETENTA",
                                         u"OCHENTA",  u"NOVENTA"};
  static const char16_t* const hundreds[] = {u"",
                                             u"",
                                             u"DOSCIENTOS ",
                                             u"TRESCIENTOS ",
                                             u"CUATROCIENTOS ",
                                             u"QUINIENTOS ",
                                             u"SEISCIENTOS ",
                                             u"SETECIENTOS ",
                                             u"OCHOCIENTOS ",
                                             u"NOVECIENTOS "};
  // For 345 this gives h = 3, t = 4 and u = 5. The argument must lie in 0 to 999, or h would run
  // past the table.
  int h = g / 100, t = g / 10 % 10, u = g % 10;
  // CIEN stands only for exactly 100; with anything after it the word is CIENTO, as in 115.
  Text s = h == 1 ? (g == 100 ? u"CIEN " : u"CIENTO ") : hundreds[h];
  if (t == 1) return s + teens[u];
  if (t == 2) return s + (u == 0 ? u"VEINTE" : Text(u"VEINTI") + units[u]);
  // The joining Y appears only when a unit follows: 31 is TREINTA Y UN, 40 is just CUARENTA.
  if (t >= 3) return s + tens[t] + (u == 0 ? Text() : Text(u" Y ") + units[u]);
  return s + units[u];
}

Text Expand(int64_t n) {
  // Negating INT64_MIN would overflow, but callers pass whole units, which stay far inside the
  // range after the division by the scale.
  if (n < 0) n = -n;
  // Zero needs its own word, since every group would be empty and the result blank.
  if (n == 0) return u"CERO";
  const int64_t k = 1000;
  // Splits from the top in steps of a thousand: 1,234,567 gives g2 = 1, g1 = 234, g0 = 567 and
  // zeros above.
  int g4 = static_cast<int>(n / (k * k * k * k)), g3 = static_cast<int>(n / (k * k * k) % k),
      g2 = static_cast<int>(n / (k * k) % k), g1 = static_cast<int>(n / k % k),
      g0 = static_cast<int>(n % k);
  Text q;
  // The singular is for a count of exactly one, so 2 takes BILLONES.
  if (g4) q += Group(g4) + (n / (k * k * k * k) == 1 ? u" BILLON " : u" BILLONES ");
  if (g3) q += Group(g3) + u" MIL ";
  // Thousands of millions need the scale word even when g2 is 0: 1,000,000,000 is UN MIL MILLONES
  // with two blanks before the last word. The singular test looks at the full count of millions,
  // not at g2, so 1,001,000,000 stays plural although g2 is 1.
  if (g3 || g2) q += Group(g2) + (n / (k * k) == 1 ? u" MILLON " : u" MILLONES ");
  if (g1) q += Group(g1) + u" MIL ";
  return q + Group(g0);
}

// The first amount in [first, last] where Traduce and the expansion differ.
std::optional<int64_t> FirstDifference(CMPG& cmpg, int64_t first, int64_t last) {
  for (int64_t n = first; n <= last; ++n) {
    // Returning the amount rather than a flag lets the failed expectation show where the two first
    // part.
    if (cmpg.Traduce(Units(n)) != Expand(n)) return n;
  }
  return std::nullopt;
}

TEST_F(TraduceTest, AgreesWithAnExpansionByGroupsOverTheLowAmounts) {
  EXPECT_EQ(FirstDifference(*cmpg_, 0, 200'000), std::nullopt);
  // Crosses one million, where thousands give way to MILLON; the next range crosses two million,
  // where the plural begins.
  EXPECT_EQ(FirstDifference(*cmpg_, 999'000, 1'002'000), std::nullopt);
  EXPECT_EQ(FirstDifference(*cmpg_, 1'999'000, 2'001'000), std::nullopt);
}

// Every amount up to two million: about ten seconds in a debug build, so
// only the release suite runs it (see CMakeLists.txt).
TEST_F(TraduceTest, DISABLED_AgreesWithAnExpansionByGroupsUpToTwoMillion) {
  EXPECT_EQ(FirstDifference(*cmpg_, 0, 2'000'000), std::nullopt);
}

TEST_F(TraduceTest, AgreesWithAnExpansionByGroupsOverTheWholeRange) {
  // The fixed seed makes a failing run repeatable with the same library.
  std::mt19937_64 random(20010703);
  // INT64_MIN is left out here; a test above covers it.
  std::uniform_int_distribution<int64_t> ticks(INT64_MIN + 1, INT64_MAX);
  std::uniform_int_distribution<int> digits(1, 15);
  for (int i = 0; i < 100'000; ++i) {
    // Half the sample spread by magnitude, so short amounts are not rare.
    int64_t t = ticks(random);
    if (i % 2) {
      int64_t limit = 1;
      // With three digits drawn, limit is 1000 and the remainder keeps t under 1000 units, with
      // its sign and fraction.
      for (int d = digits(random); d > 0; --d) limit *= 10;
      // Fifteen digits of units no longer fit in ticks: leave t as drawn.
      if (limit <= INT64_MAX / Currency::kScale) t = t % (limit * Currency::kScale);
    }
    // Integer division cuts toward zero, which matches the dropped fraction for negative ticks
    // too.
    if (cmpg_->Traduce(Currency{t}) != Expand(t / Currency::kScale)) {
      ADD_FAILURE() << "ticks " << t;
      // Stops at the first difference, so one fault does not report thousands of samples.
      return;
    }
  }
}

}  // namespace
}  // namespace wendro

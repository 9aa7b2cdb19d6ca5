// wendro words: the words of valid amounts, and exit 2 with a message for
// anything else.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/words_command.h"

namespace wendro::cli {
namespace {

// What one run leaves behind: the exit status and the full text of each stream.
struct WordsRun {
  int status;
  std::string out, err;
};

// Each call uses fresh string streams, so a case sees nothing of the case before it and stray
// output on either stream shows up.
WordsRun Words(const std::string& amount) {
  std::ostringstream out, err;
  int status = RunWordsCommand(amount, out, err);
  return {status, out.str(), err.str()};
}

// The fraction is cut off, not rounded, and the sign is not spoken: "0.99" gives CERO and
// "-1234.99" reads like 1234. Some results, such as "QUINCE " and "UN MILLON ", end in a blank
// that is part of the expected output.
TEST(WordsCommand, PrintsTheWordsOfTheWholeUnits) {
  // BILLONES counts millions of millions, so 2000000000000 is DOS BILLONES. The long rows are the
  // two ends of the currency range, and the last shows that zeros after the fourth decimal do no
  // harm.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "CERO\n"},
      {"1234.56", "UN MIL DOSCIENTOS TREINTA Y CUATRO\n"},
      {"-1234.99", "UN MIL DOSCIENTOS TREINTA Y CUATRO\n"},
      {"+15", "QUINCE \n"},
      {"0.99", "CERO\n"},
      {".5", "CERO\n"},
      {"7.", "SIETE\n"},
      {"0001000000", "UN MILLON \n"},
      {"2000000000000", "DOS BILLONES \n"},
      {"922337203685477.5807",
       "NOVECIENTOS VEINTIDOS BILLONES TRESCIENTOS TREINTA Y SIETE MIL DOSCIENTOS TRES "
       "MILLONES SEISCIENTOS OCHENTA Y CINCO MIL CUATROCIENTOS SETENTA Y SIETE\n"},
      {"-922337203685477.5808",
       "NOVECIENTOS VEINTIDOS BILLONES TRESCIENTOS TREINTA Y SIETE MIL DOSCIENTOS TRES "
       "MILLONES SEISCIENTOS OCHENTA Y CINCO MIL CUATROCIENTOS SETENTA Y SIETE\n"},
      {"922337203685477.58070000",
       "NOVECIENTOS VEINTIDOS BILLONES TRESCIENTOS TREINTA Y SIETE MIL "
       "DOSCIENTOS TRES MILLONES SEISCIENTOS OCHENTA Y CINCO MIL "
       "CUATROCIENTOS SETENTA Y SIETE\n"},
  };
  for (const auto& [amount, words] : cases) {
    WordsRun r = Words(amount);
    EXPECT_EQ(r.status, 0) << amount;
    EXPECT_EQ(r.out, words) << amount;
    EXPECT_EQ(r.err, "") << amount;
  }
}

// A full stop is the one separator accepted, so "1,234.56" and "1234,56" both fail. Blanks,
// exponents, hex and digits of other scripts fail too, and so does a sign or point without a
// digit.
TEST(WordsCommand, RefusesTextThatIsNotAPlainAmount) {
  for (const char* amount : {"", "-", ".", "abc", "12a", "1,234.56", "1234,56", "1e3", " 12", "12 ",
                             "1.2.3", "--1", "0x10", "١٢"}) {
    WordsRun r = Words(amount);
    EXPECT_EQ(r.status, 2) << amount;
    EXPECT_EQ(r.out, "") << amount;
    // rfind with start 0 can match only at the beginning, so this checks that the message starts
    // with the amount quoted as it was given.
    EXPECT_EQ(r.err.rfind("wendro: error: '" + std::string(amount) + "' is not an amount", 0), 0u)
        << r.err;
  }
}

// The range reaches one step further below zero: "-922337203685477.5808" is valid, but the same
// digits without the minus are not. A nonzero fifth decimal past the upper end, as in ".58071", is
// refused and not rounded back into range.
TEST(WordsCommand, RefusesAmountsOutsideTheCurrencyRange) {
  for (const char* amount : {"922337203685477.5808", "922337203685477.58071",
                             "-922337203685477.5809", "1000000000000000", "99999999999999999999"}) {
    WordsRun r = Words(amount);
    EXPECT_EQ(r.status, 2) << amount;
    EXPECT_EQ(r.out, "") << amount;
    EXPECT_NE(r.err.find("is outside the currency range"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace wendro::cli

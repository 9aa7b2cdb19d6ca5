// wendro words AMOUNT: an amount of money in Spanish words, as printed on
// cheques and receipts.
#pragma once

#include <ostream>
#include <string>

namespace wendro::cli {

// Prints the words of the amount and a newline on `out` and returns 0; for
// an amount that is not a plain decimal number in the currency range,
// prints "wendro: error: ..." on `err` and returns 2.
int RunWordsCommand(const std::string& amount, std::ostream& out, std::ostream& err);

}  // namespace wendro::cli

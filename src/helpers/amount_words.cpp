// CMPG::Traduce: the whole units of an amount in upper-case Spanish words.
//
// The digits are walked from the left; each digit appends its word by its
// place in a group of three, and the last digit of a group appends the
// group's scale word when the group had a non-zero digit. The words carry
// their own blanks, and the result keeps them as they fall (a doubled blank
// between a word ending in one and a scale word starting with one, a
// trailing blank), which printed cheques and the hosts that compare these
// texts rely on.
#include <string>

#include "wendro/cmpg.h"

namespace wendro {
namespace {

constexpr const char16_t* kUnits[] = {u"",      u"UN",   u"DOS",   u"TRES", u"CUATRO",
                                      u"CINCO", u"SEIS", u"SIETE", u"OCHO", u"NUEVE"};
constexpr const char16_t* kTeens[] = {u"DIEZ ",      u"ONCE ",      u"DOCE ",      u"TRECE ",
                                      u"CATORCE ",   u"QUINCE ",    u"DIECISEIS ", u"DIECISIETE ",
                                      u"DIECIOCHO ", u"DIECINUEVE "};
constexpr const char16_t* kTens[] = {u"",          u"",        u"",        u"TREINTA", u"CUARENTA",
                                     u"CINCUENTA", u"SESENTA", u"SETENTA", u"OCHENTA", u"NOVENTA"};
constexpr const char16_t* kHundreds[] = {u"",
                                         u"",
                                         u"DOSCIENTOS ",
                                         u"TRESCIENTOS ",
                                         u"CUATROCIENTOS ",
                                         u"QUINIENTOS ",
                                         u"SEISCIENTOS ",
                                         u"SETECIENTOS ",
                                         u"OCHOCIENTOS ",
                                         u"NOVECIENTOS "};

// The decimal digits of the whole units, without sign.
std::string WholeDigits(Currency amount) {
  int64_t whole = amount.ticks / Currency::kScale;  // truncates toward zero
  uint64_t magnitude = whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);
  return std::to_string(magnitude);
}

class Speller {
 public:
  explicit Speller(const std::string& digits) : d_(digits), n_(digits.size()) {}

  Text Spell() {
    for (std::size_t i = 0; i < n_; ++i) {
      int digit = Digit(i);
      if (digit > 0) group_has_digit_ = true;
      switch ((n_ - 1 - i) % 3) {
        case 2:
          Hundreds(i, digit);
          break;
        case 1:
          i = Tens(i, digit);
          break;
        default:
          out_ += kUnits[digit];
          break;
      }
      Scale(n_ - 1 - i);
    }
    return std::move(out_);
  }

 private:
  int Digit(std::size_t i) const { return i < n_ ? d_[i] - '0' : 0; }

  void Hundreds(std::size_t i, int digit) {
    if (digit == 1) {
      out_ += Digit(i + 1) == 0 && Digit(i + 2) == 0 ? u"CIEN " : u"CIENTO ";
    } else {
      out_ += kHundreds[digit];
    }
  }

  // Returns the index of the last digit consumed: a teen takes the units
  // digit with it.
  std::size_t Tens(std::size_t i, int digit) {
    int next = Digit(i + 1);
    if (digit == 1) {
      out_ += kTeens[next];
      return i + 1;
    }
    if (digit == 2) {
      out_ += next == 0 ? u"VEINTE" : u"VEINTI";
    } else if (digit >= 3) {
      out_ += kTens[digit];
      if (next != 0) out_ += u" Y ";
    }
    return i;
  }

  void Scale(std::size_t power) {
    if (!group_has_digit_) return;
    switch (power) {
      case 3:
        out_ += u" MIL ";
        group_has_digit_ = false;
        break;
      case 6:
        out_ += out_ == u"UN" ? u" MILLON " : u" MILLONES ";
        group_has_digit_ = false;
        break;
      case 9:
        // The flag stays set, so the millions that follow are named even
        // when their group is 000.
        out_ += u" MIL ";
        break;
      case 12:
        out_ += out_ == u"UN" ? u" BILLON " : u" BILLONES ";
        group_has_digit_ = false;
        break;
      default:
        break;
    }
  }

  const std::string& d_;
  std::size_t n_;
  Text out_;
  bool group_has_digit_ = false;
};

}  // namespace

Text CMPG::Traduce(Currency Monto) {
  std::string digits = WholeDigits(Monto);
  if (digits == "0") return u"CERO";
  return Speller(digits).Spell();
}

}  // namespace wendro

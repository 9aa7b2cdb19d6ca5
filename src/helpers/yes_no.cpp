// CMPG members that turn the Spanish yes/no texts into numbers and back.
// StringToInteger answers 1 and 0, not automation booleans: hosts store the
// result in numeric columns that hold exactly those two values.
#include "wendro/cmpg.h"
#include "wendro/locale.h"

namespace wendro {

int16_t CMPG::StringToInteger(const Text& StrValor) {
  return host_->GetLocale()->ToUpper(StrValor) == u"SI" ? 1 : 0;
}

Text CMPG::IntegerToString(int16_t IntValor) {
  return IntValor == 1 ? u"Si" : u"No";
}

}  // namespace wendro

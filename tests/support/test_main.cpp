// Entry point of every test program.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "support/text_printing.h"
#include "wendro/locale.h"

namespace wendro {
void PrintTo(const Value& value, std::ostream* os) {
  *os << KindName(value.Kind());
  if (value.Kind() == ValueKind::Text || value.IsNumericKind()) {
    *os << " " << ToUtf8(GeneralText(value, *Locale::Default()));
  }
}
}  // namespace wendro

// The UTF-8 length of Code as it grows.
#include "cli/output_limit.h"

namespace wendro::cli {

bool OutputMeter::Passed(const Text& code) {
  if (limit_ == 0) return false;
  if (code.size() < counted_units_) {  // emptied: count again from the start
    counted_units_ = 0;
    bytes_ = 0;
  }
  for (; counted_units_ < code.size(); ++counted_units_) {
    char16_t unit = code[counted_units_];
    // A surrogate pair is four bytes, two per unit.
    bytes_ += unit < 0x80 ? 1 : unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF) ? 2 : 3;
  }
  return bytes_ > limit_;
}

}  // namespace wendro::cli

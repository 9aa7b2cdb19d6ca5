// CMPG::VerifyValue: waits for the format-by-pattern service; fails with 445.
#include "wendro/cmpg.h"

namespace wendro {

Text CMPG::VerifyValue(const Value&) {
  throw AutomationError(ErrorNumber::ActionNotSupported);
}

}  // namespace wendro

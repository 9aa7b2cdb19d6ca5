// The number a call fails with, for tables of calls that must fail.
//
// A test that lists calls and the automation error each must end in reads
// better as one EXPECT_EQ per case than as a try block per case.
#pragma once

#include <functional>

#include "wendro/error.h"

namespace wendro {

// The number of the AutomationError that `call` throws; 0 when it returns.
inline int ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const AutomationError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace wendro

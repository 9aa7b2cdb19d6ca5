// The number a call fails with, for tables of calls that must fail.
//
// A test that lists calls and the automation error each must end in reads
// better as one EXPECT_EQ per case than as a try block per case.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "wendro/error.h"
#include "wendro/text.h"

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

// The description of the AutomationError 5 that `call` throws (a failure
// whose description is the command's message, as the schema readers and
// the Mustache templates give it); "(no error)" when it returns.
inline std::string InvalidCallMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.Number(), 5);
    return ToUtf8(e.Description());
  }
  return "(no error)";
}

}  // namespace wendro

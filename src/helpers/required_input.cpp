// CMPG required-input checks: not available yet; each fails with 445.
#include "wendro/cmpg.h"

namespace wendro {
namespace {
[[noreturn]] void NotSupported() { throw AutomationError(ErrorNumber::ActionNotSupported); }
}  // namespace

bool CMPG::CamposRequeridos(Value&) { NotSupported(); }
bool CMPG::CombosRequeridos(Value&) { NotSupported(); }

}  // namespace wendro

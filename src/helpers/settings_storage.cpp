// CMPG settings store and INI files: not available yet; each fails with 445.
#include "wendro/cmpg.h"

namespace wendro {
namespace {
[[noreturn]] void NotSupported() { throw AutomationError(ErrorNumber::ActionNotSupported); }
}  // namespace

Text CMPG::LeerItem(const Text&, const Text&, const Text&, const Text&) { NotSupported(); }
bool CMPG::BorrarItem(const Text&, const Text&) { NotSupported(); }
bool CMPG::NuevoItem(const Text&, const Text&, const Text&, const Text&) { NotSupported(); }
bool CMPG::WriteSectionINI(const Text&, const Text&, const Text&) { NotSupported(); }
bool CMPG::WriteINI(const Text&, Value&, Text&, const Text&) { NotSupported(); }
Text CMPG::ReadINI(const Text&, Value&, Text&) { NotSupported(); }

}  // namespace wendro

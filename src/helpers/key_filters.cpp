// CMPG key filters: not available yet; each fails with 445.
#include "wendro/cmpg.h"

namespace wendro {
namespace {
[[noreturn]] void NotSupported() { throw AutomationError(ErrorNumber::ActionNotSupported); }
}  // namespace

Value CMPG::Mayusculas(int16_t&) { NotSupported(); }
int16_t CMPG::SoloDinero(const ObjectRef&, int16_t&) { NotSupported(); }
void CMPG::SoloFecha(const ObjectRef&, int16_t&) { NotSupported(); }
void CMPG::SoloNumeros(int16_t&) { NotSupported(); }
void CMPG::ValidaLongitud(const ObjectRef&, uint8_t, int16_t&) { NotSupported(); }
int16_t CMPG::SApostrofo(int16_t) { NotSupported(); }

}  // namespace wendro

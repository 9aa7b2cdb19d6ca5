// CMPG window and control effects: not available yet; each fails with 445.
#include "wendro/cmpg.h"

namespace wendro {
namespace {
[[noreturn]] void NotSupported() { throw AutomationError(ErrorNumber::ActionNotSupported); }
}  // namespace

void CMPG::Explosion(int32_t, int16_t, Colores) { NotSupported(); }
void CMPG::Implosion(int32_t, int16_t, Colores) { NotSupported(); }
void CMPG::Gradiente(ObjectRef&, int32_t&, int32_t&, int32_t&) { NotSupported(); }
void CMPG::CentrarForma(const ObjectRef&) { NotSupported(); }
void CMPG::Embosado(const ObjectRef&, const Text&, int32_t, int32_t, TipoEmbosadoTexto,
                    TipoDespliegeTexto) {
  NotSupported();
}
void CMPG::CentrarControl(const ObjectRef&, const ObjectRef&) { NotSupported(); }
void CMPG::AutoSelect(const ObjectRef&, TipoControl) { NotSupported(); }
void CMPG::ElementoCombo(const ObjectRef&, const Text&) { NotSupported(); }
void CMPG::DisplayError(int16_t, const Text&, const Text&, const Text&) { NotSupported(); }

}  // namespace wendro

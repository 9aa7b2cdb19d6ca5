// The dispatch interface of CMPG: its members in slot order.
//
// Every member is a typed row: its arguments convert with the automation
// coercion rules under the host's locale, a by-reference parameter is
// converted into a local, passed to the member and written back into its
// argument slot afterwards, so a late-bound caller sees the new value, and
// LeerItem's last parameter may be absent or Missing.
#include "wendro/cmpg.h"
#include "wendro/locale.h"
#include "wendro/member_table.h"

namespace wendro {
namespace {

using Table = MemberTable<CMPG>;

// Arguments convert under the locale of the helper's host.
const Locale& LocaleOf(CMPG& self) {
  return *self.GetHost().GetLocale();
}

}  // namespace

const MemberTable<CMPG>& CMPG::Members() const {
  static const Table table{
      {
          Table::Property(u"Mensaje", &CMPG::Mensaje, &CMPG::Mensaje),
          Table::Property(u"TituloMensaje", &CMPG::TituloMensaje, &CMPG::TituloMensaje),
          Table::Property(u"FtoNumIns", &CMPG::FtoNumIns, &CMPG::FtoNumIns),
          Table::Property(u"FtoFloatIns", &CMPG::FtoFloatIns, &CMPG::FtoFloatIns),
          Table::Property(u"FtoDateIns", &CMPG::FtoDateIns, &CMPG::FtoDateIns),
          Table::Function(u"Explosion", &CMPG::Explosion),
          Table::Function(u"Implosion", &CMPG::Implosion),
          Table::Function(u"Gradiente", &CMPG::Gradiente),
          Table::Function(u"CentrarForma", &CMPG::CentrarForma),
          Table::Function(u"Embosado", &CMPG::Embosado),
          Table::Function(u"CentrarControl", &CMPG::CentrarControl),
          Table::Function(u"AutoSelect", &CMPG::AutoSelect),
          Table::Function(u"ElementoCombo", &CMPG::ElementoCombo),
          Table::Function(u"Traduce", &CMPG::Traduce),
          Table::Function(u"Mayusculas", &CMPG::Mayusculas),
          Table::Function(u"CamposRequeridos", &CMPG::CamposRequeridos),
          Table::Function(u"StringToInteger", &CMPG::StringToInteger),
          Table::Function(u"IntegerToString", &CMPG::IntegerToString),
          Table::Function(u"SoloDinero", &CMPG::SoloDinero),
          Table::Function(u"SoloFecha", &CMPG::SoloFecha),
          Table::Function(u"SoloNumeros", &CMPG::SoloNumeros),
          Table::Function(u"ValidaLongitud", &CMPG::ValidaLongitud),
          Table::Function(u"CombosRequeridos", &CMPG::CombosRequeridos),
          Table::Function(u"SApostrofo", &CMPG::SApostrofo),
          Table::Function(u"SQLQuote", &CMPG::SQLQuote),
          Table::Function(u"Tiempo", &CMPG::Tiempo),
          Table::Function(u"LeerItem", &CMPG::LeerItem, 3),
          Table::Function(u"BorrarItem", &CMPG::BorrarItem),
          Table::Function(u"NuevoItem", &CMPG::NuevoItem),
          Table::Function(u"VerifyValue", &CMPG::VerifyValue),
          Table::Function(u"BracketField", &CMPG::BracketField),
          Table::Function(u"WriteSectionINI", &CMPG::WriteSectionINI),
          Table::Function(u"WriteINI", &CMPG::WriteINI),
          Table::Function(u"ReadINI", &CMPG::ReadINI),
          Table::Function(u"DisplayError", &CMPG::DisplayError),
      },
      LocaleOf};
  return table;
}

}  // namespace wendro

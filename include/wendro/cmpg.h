// CMPG: the helper class of data-entry applications.
//
// Small, independent services: an amount of money in Spanish words, SQL
// value formatting, keystroke filters and required-input checks for edit
// controls, the per-user settings store and INI files, and effects on
// windows and controls. Host forms and controls are reached only by member
// name (any Dispatch). Everything the class needs from the platform goes
// through the Host it was created with.
//
// The C++ members below carry the names, parameter names and order of the
// dispatch interface; by-reference parameters are C++ references.
#pragma once

#include <memory>

#include "wendro/dispatch.h"
#include "wendro/host.h"
#include "wendro/member_table.h"

namespace wendro {

// 24-bit colours: red in the low byte.
enum class Colores : int32_t {
  Negro = 0,
  Rojo = 255,
  Verde = 65280,
  Amarillo = 65535,
  Azul = 16711680,
  Magenta = 16711935,
  Cyan = 16776960,
  Blanco = 16777215,
};

// Numbers in the 16-colour palette.
enum class TipoEmbosadoTexto : int32_t { Negro3D = 0, Gris3D = 8 };

// Offsets in the form's own units.
enum class TipoDespliegeTexto : int32_t { Embossed = 15, NoEmbossed = -15 };

enum class TipoControl : int32_t { MaskEditBox = 1, TextBox = 2 };

class CMPG final : public TableDispatch<CMPG> {
 public:
  static std::shared_ptr<CMPG> create(std::shared_ptr<Host> host = nullptr);
  explicit CMPG(std::shared_ptr<Host> host);

  // --- the five text members ---------------------------------------------------
  const Text& Mensaje() const { return mensaje_; }
  void Mensaje(Text v) { mensaje_ = std::move(v); }
  const Text& TituloMensaje() const { return titulo_mensaje_; }
  void TituloMensaje(Text v) { titulo_mensaje_ = std::move(v); }
  const Text& FtoNumIns() const { return fto_num_ins_; }
  void FtoNumIns(Text v) { fto_num_ins_ = std::move(v); }
  const Text& FtoFloatIns() const { return fto_float_ins_; }
  void FtoFloatIns(Text v) { fto_float_ins_ = std::move(v); }
  const Text& FtoDateIns() const { return fto_date_ins_; }
  void FtoDateIns(Text v) { fto_date_ins_ = std::move(v); }

  // --- window and control effects ------------------------------------------------
  void Explosion(int32_t hwnd, int16_t Movimientos, Colores Color);
  void Implosion(int32_t hwnd, int16_t Movimientos, Colores Color);
  void Gradiente(ObjectRef& TheObject, int32_t& Redval, int32_t& Greenval, int32_t& Blueval);
  void CentrarForma(const ObjectRef& oForma);
  void Embosado(const ObjectRef& oForma, const Text& Texto, int32_t X, int32_t Y,
                TipoEmbosadoTexto TipoDeEmbosado, TipoDespliegeTexto TipoDespliege);
  void CentrarControl(const ObjectRef& oCtlSource, const ObjectRef& oCtlDestination);
  void AutoSelect(const ObjectRef& SelObject, TipoControl Control);
  void ElementoCombo(const ObjectRef& ComboBox, const Text& Cadena);
  void DisplayError(int16_t nMode, const Text& sErr, const Text& sError, const Text& sModule);

  // --- amount in words -------------------------------------------------------------
  Text Traduce(Currency Monto);

  // --- key filters and required-input checks ----------------------------------------
  Value Mayusculas(int16_t& nKeyAscii);
  bool CamposRequeridos(Value& strCampos);
  int16_t SoloDinero(const ObjectRef& Objeto, int16_t& nKeyAscii);
  void SoloFecha(const ObjectRef& Objeto, int16_t& nKeyAscii);
  void SoloNumeros(int16_t& nKeyAscii);
  void ValidaLongitud(const ObjectRef& Objeto, uint8_t nLongitud, int16_t& KeyAscii);
  bool CombosRequeridos(Value& NCombos);
  int16_t SApostrofo(int16_t nKeyAscii);

  // --- value formatting --------------------------------------------------------------
  int16_t StringToInteger(const Text& StrValor);
  Text IntegerToString(int16_t IntValor);
  Text SQLQuote(const Text& strValue);
  Value Tiempo(const Text& Segundos);
  Text VerifyValue(const Value& vValue);
  Text BracketField(const Text& strValue);

  // --- settings storage --------------------------------------------------------------
  Text LeerItem(const Text& cAplicacion, const Text& cSeccion, const Text& cKey,
                const Text& cDefault = Text());
  bool BorrarItem(const Text& cAplicacion, const Text& cSeccion);
  bool NuevoItem(const Text& cAplicacion, const Text& cSeccion, const Text& cKey,
                 const Text& cValor);
  bool WriteSectionINI(const Text& strFile, const Text& strString, const Text& strSection);
  bool WriteINI(const Text& strFile, Value& strKeySection, Text& strKeyValue, const Text& strValue);
  Text ReadINI(const Text& strFile, Value& strKeySection, Text& strKeyValue);

  Host& GetHost() const { return *host_; }

  Text ClassName() const override { return u"CMPG"; }

 private:
  const MemberTable<CMPG>& Members() const override;

  std::shared_ptr<Host> host_;
  Text mensaje_;
  Text titulo_mensaje_;
  Text fto_num_ins_;
  Text fto_float_ins_;
  Text fto_date_ins_;
};

}  // namespace wendro

// The dispatch interface of CMPG: its 35 members in slot order.
//
// Each entry converts the arguments with the automation coercion rules under
// the host's locale, calls the C++ member and converts the result back. A
// by-reference parameter is converted into a local, passed to the member and
// written back into its argument slot afterwards, so a late-bound caller
// sees the new value. An optional parameter may be absent or Missing.
#include <limits>

#include "wendro/cmpg.h"
#include "wendro/locale.h"
#include "wendro/member_table.h"

namespace wendro {
namespace {

using Table = MemberTable<CMPG>;

const Locale& LocaleOf(CMPG& self) {
  return *self.GetHost().GetLocale();
}

Text TextArg(CMPG& self, const Value& v) {
  return GeneralText(v, LocaleOf(self));
}
int16_t Int16Arg(CMPG& self, const Value& v) {
  return ToInteger16(v, LocaleOf(self));
}
int32_t Int32Arg(CMPG& self, const Value& v) {
  return ToInteger32(v, LocaleOf(self));
}

uint8_t ByteArg(CMPG& self, const Value& v) {
  int32_t n = ToInteger32(v, LocaleOf(self));
  if (n < 0 || n > std::numeric_limits<uint8_t>::max()) {
    throw AutomationError(ErrorNumber::Overflow);
  }
  return static_cast<uint8_t>(n);
}

template <class Enum>
Enum EnumArg(CMPG& self, const Value& v) {
  return static_cast<Enum>(ToInteger32(v, LocaleOf(self)));
}

// A text property over a getter and a setter of CMPG.
template <const Text& (CMPG::*Get)() const, void (CMPG::*Set)(Text)>
Table::Member TextProperty(Text name) {
  return Table::Property(
      std::move(name), [](CMPG& self) { return Value((self.*Get)()); },
      [](CMPG& self, const Value& v) { (self.*Set)(TextArg(self, v)); });
}

// Explosion and Implosion share their parameters.
template <void (CMPG::*Effect)(int32_t, int16_t, Colores)>
Value CallWindowEffect(CMPG& self, std::span<Value> a) {
  (self.*Effect)(Int32Arg(self, a[0]), Int16Arg(self, a[1]), EnumArg<Colores>(self, a[2]));
  return Value();
}

// Members whose only parameter is a key code passed by reference.
template <class Result, Result (CMPG::*Filter)(int16_t&)>
Value CallKeyFilter(CMPG& self, std::span<Value> a) {
  int16_t key = Int16Arg(self, a[0]);
  Value result;
  if constexpr (std::is_void_v<Result>) {
    (self.*Filter)(key);
  } else {
    result = Value((self.*Filter)(key));
  }
  a[0] = Value(key);
  return result;
}

// Members that take a control and a key code passed by reference.
template <class Result, Result (CMPG::*Filter)(const ObjectRef&, int16_t&)>
Value CallControlKeyFilter(CMPG& self, std::span<Value> a) {
  ObjectRef control = ToObject(a[0]);
  int16_t key = Int16Arg(self, a[1]);
  Value result;
  if constexpr (std::is_void_v<Result>) {
    (self.*Filter)(control, key);
  } else {
    result = Value((self.*Filter)(control, key));
  }
  a[1] = Value(key);
  return result;
}

const Table& Members() {
  static const Table table{
      TextProperty<&CMPG::Mensaje, &CMPG::Mensaje>(u"Mensaje"),
      TextProperty<&CMPG::TituloMensaje, &CMPG::TituloMensaje>(u"TituloMensaje"),
      TextProperty<&CMPG::FtoNumIns, &CMPG::FtoNumIns>(u"FtoNumIns"),
      TextProperty<&CMPG::FtoFloatIns, &CMPG::FtoFloatIns>(u"FtoFloatIns"),
      TextProperty<&CMPG::FtoDateIns, &CMPG::FtoDateIns>(u"FtoDateIns"),
      Table::Function(u"Explosion", 3, 3, CallWindowEffect<&CMPG::Explosion>),
      Table::Function(u"Implosion", 3, 3, CallWindowEffect<&CMPG::Implosion>),
      Table::Function(u"Gradiente", 4, 4,
                      [](CMPG& self, std::span<Value> a) {
                        ObjectRef object = ToObject(a[0]);
                        int32_t red = Int32Arg(self, a[1]);
                        int32_t green = Int32Arg(self, a[2]);
                        int32_t blue = Int32Arg(self, a[3]);
                        self.Gradiente(object, red, green, blue);
                        a[0] = Value(object);
                        a[1] = Value(red);
                        a[2] = Value(green);
                        a[3] = Value(blue);
                        return Value();
                      }),
      Table::Function(u"CentrarForma", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        self.CentrarForma(ToObject(a[0]));
                        return Value();
                      }),
      Table::Function(u"Embosado", 6, 6,
                      [](CMPG& self, std::span<Value> a) {
                        self.Embosado(ToObject(a[0]), TextArg(self, a[1]), Int32Arg(self, a[2]),
                                      Int32Arg(self, a[3]), EnumArg<TipoEmbosadoTexto>(self, a[4]),
                                      EnumArg<TipoDespliegeTexto>(self, a[5]));
                        return Value();
                      }),
      Table::Function(u"CentrarControl", 2, 2,
                      [](CMPG& self, std::span<Value> a) {
                        self.CentrarControl(ToObject(a[0]), ToObject(a[1]));
                        return Value();
                      }),
      Table::Function(u"AutoSelect", 2, 2,
                      [](CMPG& self, std::span<Value> a) {
                        self.AutoSelect(ToObject(a[0]), EnumArg<TipoControl>(self, a[1]));
                        return Value();
                      }),
      Table::Function(u"ElementoCombo", 2, 2,
                      [](CMPG& self, std::span<Value> a) {
                        self.ElementoCombo(ToObject(a[0]), TextArg(self, a[1]));
                        return Value();
                      }),
      Table::Function(u"Traduce", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.Traduce(ToCurrency(a[0], LocaleOf(self))));
                      }),
      Table::Function(u"Mayusculas", 1, 1, CallKeyFilter<Value, &CMPG::Mayusculas>),
      Table::Function(
          u"CamposRequeridos", 1, 1,
          [](CMPG& self, std::span<Value> a) { return Value(self.CamposRequeridos(a[0])); }),
      Table::Function(u"StringToInteger", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.StringToInteger(TextArg(self, a[0])));
                      }),
      Table::Function(u"IntegerToString", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.IntegerToString(Int16Arg(self, a[0])));
                      }),
      Table::Function(u"SoloDinero", 2, 2, CallControlKeyFilter<int16_t, &CMPG::SoloDinero>),
      Table::Function(u"SoloFecha", 2, 2, CallControlKeyFilter<void, &CMPG::SoloFecha>),
      Table::Function(u"SoloNumeros", 1, 1, CallKeyFilter<void, &CMPG::SoloNumeros>),
      Table::Function(u"ValidaLongitud", 3, 3,
                      [](CMPG& self, std::span<Value> a) {
                        ObjectRef control = ToObject(a[0]);
                        uint8_t length = ByteArg(self, a[1]);
                        int16_t key = Int16Arg(self, a[2]);
                        self.ValidaLongitud(control, length, key);
                        a[2] = Value(key);
                        return Value();
                      }),
      Table::Function(
          u"CombosRequeridos", 1, 1,
          [](CMPG& self, std::span<Value> a) { return Value(self.CombosRequeridos(a[0])); }),
      Table::Function(u"SApostrofo", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.SApostrofo(Int16Arg(self, a[0])));
                      }),
      Table::Function(
          u"SQLQuote", 1, 1,
          [](CMPG& self, std::span<Value> a) { return Value(self.SQLQuote(TextArg(self, a[0]))); }),
      Table::Function(
          u"Tiempo", 1, 1,
          [](CMPG& self, std::span<Value> a) { return self.Tiempo(TextArg(self, a[0])); }),
      Table::Function(u"LeerItem", 3, 4,
                      [](CMPG& self, std::span<Value> a) {
                        Text fallback = HasArgument(a, 3) ? TextArg(self, a[3]) : Text();
                        return Value(self.LeerItem(TextArg(self, a[0]), TextArg(self, a[1]),
                                                   TextArg(self, a[2]), fallback));
                      }),
      Table::Function(u"BorrarItem", 2, 2,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.BorrarItem(TextArg(self, a[0]), TextArg(self, a[1])));
                      }),
      Table::Function(u"NuevoItem", 4, 4,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.NuevoItem(TextArg(self, a[0]), TextArg(self, a[1]),
                                                    TextArg(self, a[2]), TextArg(self, a[3])));
                      }),
      Table::Function(u"VerifyValue", 1, 1,
                      [](CMPG& self, std::span<Value> a) { return Value(self.VerifyValue(a[0])); }),
      Table::Function(u"BracketField", 1, 1,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.BracketField(TextArg(self, a[0])));
                      }),
      Table::Function(u"WriteSectionINI", 3, 3,
                      [](CMPG& self, std::span<Value> a) {
                        return Value(self.WriteSectionINI(TextArg(self, a[0]), TextArg(self, a[1]),
                                                          TextArg(self, a[2])));
                      }),
      Table::Function(u"WriteINI", 4, 4,
                      [](CMPG& self, std::span<Value> a) {
                        Text key = TextArg(self, a[2]);
                        bool ok =
                            self.WriteINI(TextArg(self, a[0]), a[1], key, TextArg(self, a[3]));
                        a[2] = Value(key);
                        return Value(ok);
                      }),
      Table::Function(u"ReadINI", 3, 3,
                      [](CMPG& self, std::span<Value> a) {
                        Text key = TextArg(self, a[2]);
                        Text result = self.ReadINI(TextArg(self, a[0]), a[1], key);
                        a[2] = Value(key);
                        return Value(result);
                      }),
      Table::Function(u"DisplayError", 4, 4,
                      [](CMPG& self, std::span<Value> a) {
                        self.DisplayError(Int16Arg(self, a[0]), TextArg(self, a[1]),
                                          TextArg(self, a[2]), TextArg(self, a[3]));
                        return Value();
                      }),
  };
  return table;
}

}  // namespace

Value CMPG::Invoke(TextView member, InvokeKind kind, std::span<Value> args) {
  return Members().Invoke(*this, member, kind, args);
}

std::vector<Text> CMPG::MemberNames() const {
  return Members().Names();
}

MemberKind CMPG::KindOf(TextView member) const {
  return Members().KindOf(member);
}

}  // namespace wendro

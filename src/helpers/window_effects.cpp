// CMPG effects on a host's forms and controls: the colour gradient,
// centring, embossed text, selecting an edit control's text, selecting a
// combo box entry by its text, and the report of the recorded error.
//
// Host objects are reached by member name only. Gradiente and ElementoCombo
// catch their own failures and show the error report; CentrarForma,
// Embosado, CentrarControl and AutoSelect let a failure go back to the host.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "helpers/control_members.h"
#include "helpers/error_report.h"
#include "wendro/cmpg.h"

namespace wendro {
namespace {

constexpr int kGradientBands = 63;
constexpr int32_t kGradientStep = 4;
constexpr int16_t kFilledBox = 38;  // Line's option word for a box filled in its colour
constexpr int32_t kWhite = 15;      // palette number

int32_t Rgb(int32_t red, int32_t green, int32_t blue) {
  return red | green << 8 | blue << 16;
}

// The 16-colour palette of embossed text; another number fails with 5.
int32_t PaletteColour(int32_t number) {
  static constexpr std::array<std::array<int32_t, 3>, 16> kPalette{{
      {0, 0, 0},
      {0, 0, 128},
      {0, 128, 0},
      {0, 128, 128},
      {128, 0, 0},
      {128, 0, 128},
      {128, 128, 0},
      {192, 192, 192},
      {128, 128, 128},
      {0, 0, 255},
      {0, 255, 0},
      {0, 255, 255},
      {255, 0, 0},
      {255, 0, 255},
      {255, 255, 0},
      {255, 255, 255},
  }};
  if (number < 0 || number >= static_cast<int32_t>(kPalette.size())) {
    throw AutomationError(ErrorNumber::InvalidProcedureCall);
  }
  const auto& [red, green, blue] = kPalette[static_cast<std::size_t>(number)];
  return Rgb(red, green, blue);
}

int32_t Checked32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    throw AutomationError(ErrorNumber::Overflow);
  }
  return static_cast<int32_t>(v);
}

// A colour component as a 16-bit integer: above 255 counts as 255; below 0
// is an invalid argument.
int32_t Component(int32_t value) {
  if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max()) {
    throw AutomationError(ErrorNumber::Overflow);
  }
  if (value < 0) throw AutomationError(ErrorNumber::InvalidProcedureCall);
  return std::min(value, int32_t{255});
}

int32_t Darker(int32_t value) {
  return std::max(value - kGradientStep, int32_t{0});
}

// The 63 bands of Gradiente; the colour variables follow every band.
void PaintBands(const ObjectRef& object, const Locale& locale, int32_t& red, int32_t& green,
                int32_t& blue) {
  const int32_t step = RoundToInteger32(ReadDouble(object, u"Height", locale) / kGradientBands);
  const int32_t right = RoundToInteger32(ReadDouble(object, u"Width", locale));
  int64_t top = 0;
  int64_t bottom = step;
  for (int band = 0; band < kGradientBands; ++band) {
    const int32_t colour = Rgb(Component(red), Component(green), Component(blue));
    CallMethod(object, u"Line",
               {Value(kFilledBox), Value(int32_t{0}), Value(Checked32(top)), Value(right),
                Value(Checked32(bottom)), Value(colour)});
    red = Darker(red);
    green = Darker(green);
    blue = Darker(blue);
    top = bottom;
    bottom += step;
  }
}

// The palette colour is looked up only once the caret is placed, so a
// number outside the palette fails with the form's position already moved.
void PrintAt(const ObjectRef& form, const Text& text, int64_t x, int64_t y, int32_t palette) {
  LetProperty(form, u"CurrentX", Value(Checked32(x)));
  LetProperty(form, u"CurrentY", Value(Checked32(y)));
  LetProperty(form, u"ForeColor", Value(PaletteColour(palette)));
  CallMethod(form, u"Print", {Value(text)});
}

}  // namespace

void CMPG::Gradiente(ObjectRef& TheObject, int32_t& Redval, int32_t& Greenval, int32_t& Blueval) {
  try {
    PaintBands(TheObject, *host_->GetLocale(), Redval, Greenval, Blueval);
  } catch (const AutomationError& failure) {
    ShowErrorReport(*host_, failure, kIconCritical);
  }
}

void CMPG::CentrarForma(const ObjectRef& oForma) {
  const Locale& locale = *host_->GetLocale();
  LetProperty(oForma, u"Left", (host_->ScreenWidth() - ReadDouble(oForma, u"Width", locale)) / 2);
  LetProperty(oForma, u"Top", (host_->ScreenHeight() - ReadDouble(oForma, u"Height", locale)) / 2);
}

void CMPG::Embosado(const ObjectRef& oForma, const Text& Texto, int32_t X, int32_t Y,
                    TipoEmbosadoTexto TipoDeEmbosado, TipoDespliegeTexto TipoDespliege) {
  PrintAt(oForma, Texto, X, Y, kWhite);
  const int64_t offset = static_cast<int32_t>(TipoDespliege);
  PrintAt(oForma, Texto, X + offset, Y + offset, static_cast<int32_t>(TipoDeEmbosado));
}

void CMPG::CentrarControl(const ObjectRef& oCtlSource, const ObjectRef& oCtlDestination) {
  const Locale& locale = *host_->GetLocale();
  const double source = ReadDouble(oCtlSource, u"Width", locale);
  const double destination = ReadDouble(oCtlDestination, u"Width", locale);
  LetProperty(oCtlSource, u"Left", (source - destination) / 2);
}

void CMPG::AutoSelect(const ObjectRef& SelObject, TipoControl Control) {
  LetProperty(SelObject, u"SelStart", Value(int32_t{0}));
  const Locale& locale = *host_->GetLocale();
  auto select_all_of = [&](TextView member) {
    const auto length = static_cast<int32_t>(ReadText(SelObject, member, locale).size());
    LetProperty(SelObject, u"SelLength", Value(length));
  };
  switch (Control) {
    case TipoControl::MaskEditBox:
      select_all_of(u"FormattedText");
      break;
    case TipoControl::TextBox:
      select_all_of(u"Text");
      break;
  }
}

void CMPG::ElementoCombo(const ObjectRef& ComboBox, const Text& Cadena) {
  host_->SetMousePointer(kPointerHourglass);
  try {
    const Locale& locale = *host_->GetLocale();
    const int64_t last = int64_t{ReadInteger32(ComboBox, u"ListCount", locale)} - 1;
    if (last >= 0) {
      const Text wanted = locale.ToUpper(Cadena);
      int32_t found = -1;
      for (int64_t i = 0; i <= last && found < 0; ++i) {
        Value index(static_cast<int32_t>(i));
        const Value entry = GetProperty(ComboBox, u"List", std::span<Value>(&index, 1));
        if (locale.ToUpper(GeneralText(entry, locale)) == wanted) found = static_cast<int32_t>(i);
      }
      LetProperty(ComboBox, u"ListIndex", Value(found));
    }
  } catch (const AutomationError& failure) {
    ShowErrorReport(*host_, failure, kIconExclamation);
  }
  host_->SetMousePointer(kPointerDefault);
}

void CMPG::DisplayError(int16_t, const Text&, const Text&, const Text&) {
  ShowErrorReport(*host_, host_->GetRecordedError(), kIconCritical);
}

}  // namespace wendro

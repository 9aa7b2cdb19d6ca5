// CMPG key filters: called from a host's key-press handler with the code of
// the key before it reaches the control, they keep, change or discard it.
//
// A key code is a character of the locale's single-byte code page (0 to
// 255); codes outside that range stand for no single-byte character and
// each filter says what it does with them. Discarding a key sets the code to
// 0 (SoloDinero returns 0 instead) and, where the filter's rules say so,
// beeps once through the host. Controls are read by member name; a control
// without a member a filter needs makes the call fail back to the host.
#include <optional>

#include "helpers/control_members.h"
#include "helpers/error_report.h"
#include "wendro/cmpg.h"

namespace wendro {
namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kTab = 9;
constexpr int16_t kLineFeed = 10;
constexpr int16_t kCarriageReturn = 13;
constexpr int16_t kUndo = 26;  // Ctrl+Z
constexpr int16_t kApostrophe = 39;
constexpr int16_t kMinus = 45;
constexpr int16_t kPoint = 46;
constexpr int16_t kSlash = 47;
constexpr int16_t kAcuteAccent = 180;

bool IsDigitKey(int16_t k) {
  return k >= u'0' && k <= u'9';
}
bool IsWideKey(int16_t k) {
  return k < 0 || k > 255;
}
bool IsLineEditKey(int16_t k) {
  return k == kBackspace || k == kTab || k == kLineFeed;
}

// The upper-case code of a code page character, or nothing when the code
// has no character or the upper-case form is not one code page character.
std::optional<int16_t> UpperCaseCode(int16_t code, const Locale& locale) {
  if (IsWideKey(code)) return std::nullopt;
  std::optional<Text> character = locale.FromCodePage(std::string(1, static_cast<char>(code)));
  if (!character || character->size() != 1) return std::nullopt;
  std::optional<std::string> upper = locale.ToCodePage(locale.ToUpper(*character));
  if (!upper || upper->size() != 1) return std::nullopt;
  return static_cast<int16_t>(static_cast<unsigned char>((*upper)[0]));
}

bool Contains(const Text& text, char16_t c) {
  return text.find(c) != Text::npos;
}

}  // namespace

Value CMPG::Mayusculas(int16_t& nKeyAscii) {
  if (std::optional<int16_t> upper = UpperCaseCode(nKeyAscii, *host_->GetLocale())) {
    nKeyAscii = *upper;
  }
  return Value();
}

void CMPG::SoloNumeros(int16_t& nKeyAscii) {
  if (IsLineEditKey(nKeyAscii) || IsDigitKey(nKeyAscii) || IsWideKey(nKeyAscii)) return;
  nKeyAscii = 0;
  host_->Beep();
}

void CMPG::SoloFecha(const ObjectRef& Objeto, int16_t& nKeyAscii) {
  const std::size_t length = ReadText(Objeto, u"Text", *host_->GetLocale()).size();
  const int16_t k = nKeyAscii;
  if (length > 10) {
    // The date is complete; backspace still lets the user correct it.
    if (k != kBackspace) nKeyAscii = 0;
    return;
  }
  if (length >= 8) return;  // the three free characters after the year
  const bool separator_position = length == 2 || length == 5;
  const bool kept =
      IsLineEditKey(k) || IsWideKey(k) || (separator_position ? k == kSlash : IsDigitKey(k));
  if (!kept) {
    nKeyAscii = 0;
    host_->Beep();
  }
}

int16_t CMPG::SoloDinero(const ObjectRef& Objeto, int16_t& nKeyAscii) {
  const Locale& locale = *host_->GetLocale();
  const int16_t k = nKeyAscii;
  auto text = [&] { return ReadText(Objeto, u"Text", locale); };
  auto discard = [&] {
    host_->Beep();
    return int16_t{0};
  };

  // A key typed over a selection of the whole text starts it afresh; the
  // editing codes act on the selection themselves, and a partial selection
  // is the control's to replace.
  const double selected = ReadDouble(Objeto, u"SelLength", locale);
  const bool types_over = k == kMinus || k == kPoint || IsDigitKey(k) || IsWideKey(k);
  if (types_over && selected > 0 && selected >= static_cast<double>(text().size())) {
    LetProperty(Objeto, u"Text", Text());
  }

  if (k == kPoint && Contains(text(), u'.')) return discard();

  const Text t = text();
  const bool negative = !t.empty() && t[0] == u'-';
  const std::size_t integer_limit = negative ? 9 : 8;
  if (k == kMinus && !negative && t.size() <= 12) return kMinus;
  if (!Contains(t, u'.') && t.size() > integer_limit && k != kPoint && k != kCarriageReturn &&
      !IsLineEditKey(k)) {
    return discard();
  }

  const bool editing = IsLineEditKey(k) || k == kUndo || IsWideKey(k);
  const bool kept = t.size() <= 12 ? editing || k == kPoint || IsDigitKey(k) : editing;
  return kept ? k : discard();
}

void CMPG::ValidaLongitud(const ObjectRef& Objeto, uint8_t nLongitud, int16_t& KeyAscii) {
  if (KeyAscii == kBackspace) return;
  if (ReadText(Objeto, u"Text", *host_->GetLocale()).size() <= nLongitud) return;
  host_->ShowMessage(u"La longitud del campo es menor", kOkOnly | kIconInformation,
                     kApplicationTitle);
  KeyAscii = 0;
  CallMethod(Objeto, u"SetFocus");
}

int16_t CMPG::SApostrofo(int16_t nKeyAscii) {
  return nKeyAscii == kApostrophe ? kAcuteAccent : nKeyAscii;
}

}  // namespace wendro

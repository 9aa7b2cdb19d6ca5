/*
 * Writes a number through a pattern section in two passes. Lay turns the section into ordered
 * elements plus counts and flags; FormatNumberSection scales and rounds its own copy of the number
 * by them, then walks the elements, all of which append to one output. Rounding has to precede
 * reading any digits, since a carry can add a whole digit or raise the exponent.
 * FormatNumberSections picks the section first.
 */
#include "core/format_number.h"

#include <string>

namespace wendro {
namespace {

enum class Part : uint8_t { Literal, WholeDigit, Point, FractionDigit, Exponent, ExponentDigit };

struct Element {
  Part part;
  char16_t c;  // the literal, the placeholder ("0" or "#"), or "E"/"e"
};

struct Layout {
  std::vector<Element> elements;
  int whole_places = 0;
  int fraction_places = 0;
  int exponent_zeros = 0;  // "0" placeholders of the exponent
  bool grouping = false;
  int thousands = 0;  // divisions by a thousand
  int percents = 0;
  bool scientific = false;
  bool exponent_plus = false;  // E+ writes "+" for positive exponents
};

bool IsPlaceholder(const PatternChar& p) {
  return !p.literal && (p.c == u'0' || p.c == u'#');
}

Layout Lay(const PatternSection& s) {
  Layout l;
  // The phase only moves forward, so a second point, or a comma after the point, ends up as a
  // plain literal.
  enum { kWhole, kFraction, kExponent } phase = kWhole;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const PatternChar& p = s[i];
    if (p.literal) {
      l.elements.push_back({Part::Literal, p.c});
    } else if (IsPlaceholder(p)) {
      switch (phase) {
        case kWhole:
          l.elements.push_back({Part::WholeDigit, p.c});
          ++l.whole_places;
          break;
        case kFraction:
          l.elements.push_back({Part::FractionDigit, p.c});
          ++l.fraction_places;
          break;
        case kExponent:
          l.elements.push_back({Part::ExponentDigit, p.c});
          if (p.c == u'0') ++l.exponent_zeros;
          break;
      }
    } else if (p.c == u'.' && phase == kWhole) {
      l.elements.push_back({Part::Point, p.c});
      phase = kFraction;
    } else if (p.c == u',' && phase == kWhole && l.whole_places > 0) {
      std::size_t run = 1;
      while (i + run < s.size() && !s[i + run].literal && s[i + run].c == u',') ++run;
      // What follows the whole run decides its meaning: "#,##0" groups digits, while "0,," divides
      // by a thousand twice, so 1234567 shows as 1.
      if (i + run < s.size() && IsPlaceholder(s[i + run])) {
        l.grouping = true;
      } else {
        l.thousands += static_cast<int>(run);
      }
      i += run - 1;
    } else if (p.c == u'%') {
      l.elements.push_back({Part::Literal, p.c});
      ++l.percents;
    } else if ((p.c == u'E' || p.c == u'e') && phase != kExponent && i + 1 < s.size() &&
               !s[i + 1].literal && (s[i + 1].c == u'+' || s[i + 1].c == u'-')) {
      l.elements.push_back({Part::Exponent, p.c});
      l.scientific = true;
      l.exponent_plus = s[i + 1].c == u'+';
      phase = kExponent;
      // The sign is consumed with the E; otherwise it would be written again as a literal.
      ++i;
    } else {
      l.elements.push_back({Part::Literal, p.c});
    }
  }
  return l;
}

// Writes the digits of the whole part, with group separators when asked.
class WholeWriter {
 public:
  WholeWriter(Text& out, std::string digits, bool grouping, char16_t group)
      : out_(out), digits_(std::move(digits)), grouping_(grouping), group_(group) {}

  int Count() const { return static_cast<int>(digits_.size()); }
  // The digit at a position counted from the right (0 for the units).
  void Digit(int position, char16_t placeholder) {
    if (position < Count()) {
      Put(position, digits_[digits_.size() - 1 - static_cast<std::size_t>(position)]);
    } else if (placeholder == u'0') {
      Put(position, u'0');
    }
  }
  // Every digit from the given position leftwards.
  void From(int position) {
    for (int p = Count() - 1; p >= position; --p) Digit(p, u'#');
  }

 private:
  void Put(int position, char16_t digit) {
    out_.push_back(digit);
    // The separator follows a digit whose place is a multiple of three: 1234567 gets one after
    // places 6 and 3. Place 0 is excluded, or the number would end in a separator. Padding zeros
    // count too, so "0,000" shows 12 as 0,012.
    if (grouping_ && position > 0 && position % 3 == 0) out_.push_back(group_);
  }
  Text& out_;
  std::string digits_;
  bool grouping_;
  char16_t group_;
};

// Rounds the mantissa of a scientific layout and returns the exponent.
int ToScientific(DecimalDigits& number, int whole_digits, int decimals) {
  if (number.IsZero()) return 0;
  // With one whole place, 12345 has its point at 5, giving exponent 4 and mantissa 1.2345.
  int exponent = number.point - whole_digits;
  number.point = whole_digits;
  number.RoundToDecimals(decimals);
  if (number.point > whole_digits) {  // 9.99 rounded up to 10.0
    number.point = whole_digits;
    ++exponent;
  }
  return exponent;
}

void WriteExponent(Text& out, char16_t mark, const Layout& l, int exponent) {
  out.push_back(mark);
  if (exponent < 0) {
    out.push_back(u'-');
  } else if (l.exponent_plus) {
    out.push_back(u'+');
  }
  // Zero starts with no digits, so only "0" placeholders make it visible: E+00 writes E+00, but
  // E+# writes just E+. Longer exponents are not cut.
  std::string digits =
      exponent == 0 ? std::string() : std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < l.exponent_zeros) {
    digits.insert(0, static_cast<std::size_t>(l.exponent_zeros) - digits.size(), '0');
  }
  out.append(digits.begin(), digits.end());
}

// The last fraction place that shows: "#" places after it write nothing.
int LastShownFraction(const Layout& l, const std::string& fraction) {
  // The fraction must hold one character per fraction placeholder. For 1.5 under "0.0##" it is
  // "500": both "#" places hold 0 and are passed over, then the "0" placeholder stops the walk at
  // place 0.
  int place = l.fraction_places - 1;
  for (auto e = l.elements.rbegin(); e != l.elements.rend(); ++e) {
    if (e->part != Part::FractionDigit) continue;
    if (e->c == u'0' || fraction[static_cast<std::size_t>(place)] != '0') return place;
    --place;
  }
  return -1;
}

}  // namespace

Text FormatNumberSection(DecimalDigits number, const PatternSection& section, bool sign,
                         const Locale& locale) {
  Layout l = Lay(section);
  // Each percent moves the point two places right and each thousand three left, so 0.256 under
  // "0.0%" is rounded as 25.6.
  number.Shift(2 * l.percents - 3 * l.thousands);
  int exponent = 0;
  if (l.scientific) {
    exponent = ToScientific(number, l.whole_places, l.fraction_places);
  } else {
    number.RoundToDecimals(l.fraction_places);
  }
  std::string fraction = number.FractionDigits(l.fraction_places);
  int last_fraction = LastShownFraction(l, fraction);

  Text out;
  // Going out before the elements, the sign also precedes leading literals: -5 under "$0" gives
  // -$5.
  if (sign && number.negative && !number.IsZero()) out.push_back(u'-');
  WholeWriter whole(out, number.WholeDigits(), l.grouping, locale.GroupSeparator());
  int whole_index = 0, fraction_index = 0;
  for (const Element& e : l.elements) {
    switch (e.part) {
      case Part::Literal:
        out.push_back(e.c);
        break;
      case Part::WholeDigit: {
        int position = l.whole_places - 1 - whole_index++;
        // The index is already raised, so 1 means the leftmost placeholder. Under "00", 1234
        // writes 12 here, then 3 and 4 through the placeholders.
        if (whole_index == 1) whole.From(l.whole_places);
        whole.Digit(position, e.c);
        break;
      }
      case Part::Point:
        // With no whole placeholder, the whole digits are written here: 12.5 under ".00" gives
        // 12.50.
        if (l.whole_places == 0) whole.From(0);
        out.push_back(locale.DecimalSeparator());
        break;
      case Part::FractionDigit:
        if (fraction_index <= last_fraction) {
          out.push_back(static_cast<char16_t>(fraction[static_cast<std::size_t>(fraction_index)]));
        }
        ++fraction_index;
        break;
      case Part::Exponent:
        WriteExponent(out, e.c, l, exponent);
        break;
      case Part::ExponentDigit:
        break;  // written with the exponent
    }
  }
  return out;
}

Text FormatNumberSections(const DecimalDigits& number, const std::vector<PatternSection>& sections,
                          const Locale& locale) {
  // Needs at least one section, which ReadSections provides. Only this path asks for a "-": -5
  // under "0;(0)" gives (5), but under "0;" it falls back and gives -5.
  auto fallback = [&] { return FormatNumberSection(number, sections[0], true, locale); };
  if (sections.size() >= 2 && number.negative && !number.IsZero()) {
    return sections[1].empty() ? fallback()
                               : FormatNumberSection(number, sections[1], false, locale);
  }
  if (sections.size() >= 3 && number.IsZero()) {
    return sections[2].empty() ? fallback()
                               : FormatNumberSection(number, sections[2], false, locale);
  }
  return fallback();
}

}  // namespace wendro

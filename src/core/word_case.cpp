// Word cutting works on characters, not code units: each character (a code
// point with the combining marks that follow it) gets one class from its
// Unicode general category, and the cuts are decided from the classes of a
// character, the one before it and the one after it. A combining mark takes
// the class of the letter it sits on, so "é" written as e + U+0301 cuts
// exactly like the precomposed "é".
#include "core/word_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace wendro {
namespace {

enum class CharClass { kSeparator, kUpper, kLower, kCaseless, kDigit, kOther };

struct Character {
  std::size_t begin;  // code units of the name, marks included
  std::size_t end;
  CharClass cls;
};

bool IsMark(UChar32 c) {
  auto type = u_charType(c);
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

CharClass Classify(UChar32 c) {
  if (c == u'_' || c == u'-' || c == u'.' || u_isUWhiteSpace(c)) return CharClass::kSeparator;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_TITLECASE_LETTER:
      return CharClass::kUpper;
    case U_LOWERCASE_LETTER:
      return CharClass::kLower;
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
      return CharClass::kCaseless;
    case U_DECIMAL_DIGIT_NUMBER:
      return CharClass::kDigit;
    default:
      return CharClass::kOther;
  }
}

std::vector<Character> Characters(TextView name) {
  std::vector<Character> out;
  const auto length = static_cast<int32_t>(name.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t begin = i;
    UChar32 c;
    U16_NEXT(name.data(), i, length, c);
    if (IsMark(c) && !out.empty() && out.back().cls != CharClass::kSeparator) {
      out.back().end = static_cast<std::size_t>(i);
      continue;
    }
    out.push_back({static_cast<std::size_t>(begin), static_cast<std::size_t>(i),
                   IsMark(c) ? CharClass::kOther : Classify(c)});
  }
  return out;
}

bool IsLetter(CharClass c) {
  return c == CharClass::kUpper || c == CharClass::kLower || c == CharClass::kCaseless;
}

// True when a new word starts at chars[k]; chars[k - 1] is known not to be a
// separator.
bool StartsWord(const std::vector<Character>& chars, std::size_t k) {
  const CharClass before = chars[k - 1].cls;
  const CharClass here = chars[k].cls;
  if (before == CharClass::kLower && here == CharClass::kUpper) return true;
  if (before == CharClass::kUpper && here == CharClass::kUpper && k + 1 < chars.size() &&
      chars[k + 1].cls == CharClass::kLower) {
    return true;
  }
  if (IsLetter(before) && IsLetter(here) &&
      (before == CharClass::kCaseless) != (here == CharClass::kCaseless)) {
    return true;
  }
  return (IsLetter(before) && here == CharClass::kDigit) ||
         (before == CharClass::kDigit && IsLetter(here));
}

}  // namespace

std::optional<CaseForm> CaseFormByName(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    CaseForm form;
  } kForms[] = {
      {"pascal", CaseForm::kPascal}, {"camel", CaseForm::kCamel}, {"snake", CaseForm::kSnake},
      {"kebab", CaseForm::kKebab},   {"upper", CaseForm::kUpper}, {"lower", CaseForm::kLower},
  };
  for (const auto& entry : kForms) {
    if (entry.name == name) return entry.form;
  }
  return std::nullopt;
}

std::vector<Text> SplitWords(TextView name) {
  const std::vector<Character> chars = Characters(name);
  std::vector<Text> words;
  std::size_t word_begin = 0;
  bool in_word = false;
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const Character& ch = chars[k];
    if (ch.cls == CharClass::kSeparator) {
      if (in_word) words.emplace_back(name.substr(word_begin, ch.begin - word_begin));
      in_word = false;
      continue;
    }
    if (in_word && StartsWord(chars, k)) {
      words.emplace_back(name.substr(word_begin, ch.begin - word_begin));
      word_begin = ch.begin;
    } else if (!in_word) {
      word_begin = ch.begin;
      in_word = true;
    }
  }
  if (in_word) words.emplace_back(name.substr(word_begin));
  return words;
}

Text ToCaseForm(TextView name, CaseForm form, const Locale& locale) {
  if (form == CaseForm::kUpper) return locale.ToUpper(name);
  if (form == CaseForm::kLower) return locale.ToLower(name);
  const std::vector<Text> words = SplitWords(name);
  Text out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    switch (form) {
      case CaseForm::kPascal:
        out += locale.ToTitleWord(words[i]);
        break;
      case CaseForm::kCamel:
        out += i == 0 ? locale.ToLower(words[i]) : locale.ToTitleWord(words[i]);
        break;
      case CaseForm::kSnake:
      case CaseForm::kKebab:
        if (i > 0) out.push_back(form == CaseForm::kSnake ? u'_' : u'-');
        out += locale.ToLower(words[i]);
        break;
      case CaseForm::kUpper:
      case CaseForm::kLower:
        break;  // mapped whole above
    }
  }
  return out;
}

}  // namespace wendro

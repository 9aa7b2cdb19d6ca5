// Each lambda renders its section through the renderer it is handed and
// transforms the result; text crosses into the library's routines as UTF-16
// and back.
#include "mustache/lambdas.h"

#include <functional>
#include <utility>

#include "core/sql_quoting.h"
#include "core/word_case.h"

namespace wendro::mustache {
namespace {

using Transform = std::function<std::string(const std::string&)>;

Data Lambda(Transform transform) {
  return Data(kainjow::mustache::lambda2(
      [transform = std::move(transform)](const std::string& text,
                                         const kainjow::mustache::renderer& render) {
        return transform(render(text));
      }));
}

// The library's routines work on UTF-16 text.
Transform OnText(std::function<Text(TextView)> transform) {
  return [transform = std::move(transform)](const std::string& utf8) {
    return ToUtf8(transform(FromUtf8(utf8)));
  };
}

std::string TrimBlanks(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void AddLambdas(Data& shared, std::shared_ptr<const Locale> locale) {
  for (const char* name : {"pascal", "camel", "snake", "kebab", "upper", "lower"}) {
    const CaseForm form = *CaseFormByName(name);
    shared[name] =
        Lambda(OnText([form, locale](TextView text) { return ToCaseForm(text, form, *locale); }));
  }
  shared["trim"] = Lambda(TrimBlanks);
  shared["sqlquote"] = Lambda(OnText([](TextView text) { return QuoteSqlString(text); }));
  shared["bracket"] = Lambda(OnText([](TextView text) { return QuoteSqlName(text); }));
}

}  // namespace wendro::mustache

// A var statement declares the whole text up to its ";" as one name, with
// the empty text as its value: "var x = 1;" declares a variable named
// "x = 1", and a later "set x = ..." then finds no x.
#include "lint/checks.h"

namespace wendro::lint {

void CheckDeclarations(const TemplateOutline& outline, TextView script, Warnings& out) {
  for (const Statement& s : outline.statements) {
    if (s.kind != StatementKind::kVar || !s.complete) continue;
    const TextView text = script.substr(static_cast<std::size_t>(s.text.begin - 1),
                                        static_cast<std::size_t>(s.text.end - s.text.begin));
    const std::size_t equals = text.find(u'=');
    if (equals == TextView::npos) continue;
    const Text name(TrimSpaces(text.substr(0, equals)));
    const Text value(TrimSpaces(text.substr(equals + 1)));
    out.push_back({s.extent.begin, u"`var` declares all of `" + Text(TrimSpaces(text)) +
                                       u"` as one name, holding the empty text: declare it with "
                                       u"`var " +
                                       name + u";` and give the value with `set " + name + u" = " +
                                       value + u";`"});
  }
}

}  // namespace wendro::lint

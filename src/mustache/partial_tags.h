// The partials a template includes, found before it is rendered.
//
// The renderer reads a partial only when it reaches its tag, and quietly
// writes nothing for a partial it cannot find. Reading every partial that a
// template names up front lets a missing one be an input error that names
// it, before any file is written, and lets each partial be checked for
// template errors with its own file name. The tags are read the way the
// renderer reads them: "{{" and "}}" unless a set-delimiter tag
// ("{{=<% %>=}}") changed them, "{{{...}}}" for a triple mustache.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendro::mustache {

// The names of the partial tags ("{{> name}}") in a template, in order,
// each once, whether or not their sections will render. A tag left open
// ends the search (the parser reports it).
std::vector<std::string> PartialNames(std::string_view text);

}  // namespace wendro::mustache

// The preview page, compiled into the command from src/serve/page.html so
// that the server needs no files of its own and the page no build step.
#pragma once

#include <string_view>

namespace wendro::serve {

std::string_view PageHtml();

}  // namespace wendro::serve

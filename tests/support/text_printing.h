// Lets GoogleTest print Values readably in failure messages.
#pragma once

#include <ostream>

#include "wendro/text.h"
#include "wendro/value.h"

namespace wendro {
void PrintTo(const Value& value, std::ostream* os);
}  // namespace wendro

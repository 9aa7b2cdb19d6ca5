// The table a view or a procedure gives the generator.
//
// The generator's Table takes a CTable only, and the presets read a
// table's members; a view's columns and a procedure's parameters reach a
// template through a CTable that carries the descriptor's texts and
// shares its Fields. The command, the preview server and the library's
// Generate all convert here, so a view looks the same to a template
// wherever it is generated.
#pragma once

#include <memory>

#include "wendro/schema.h"

namespace wendro::jobs {

// A CTable with the descriptor's name, kind text, owner, date, comment and
// result type, sharing its Fields and, for a table, its lists of keys,
// indexes and checks.
std::shared_ptr<CTable> AsTable(const CDescriptor& descriptor);

}  // namespace wendro::jobs

// Creation of objects by class name.
//
// The classes that can be created are listed in one table, above every
// subsystem (src/classes.cpp); this file knows only how to look a name up in
// such a table. A name is the class name ("CWendro") or the class name
// after the library's name ("Wendro.CWendro"), letter case ignored.
#pragma once

#include <memory>
#include <span>

#include "wendro/dispatch.h"
#include "wendro/host.h"

namespace wendro {

using ClassFactory = ObjectRef (*)(const std::shared_ptr<Host>& host);

struct ClassEntry {
  const char16_t* name;
  ClassFactory factory;
};

// The library name that may stand before a class name.
inline constexpr char16_t kLibraryName[] = u"Wendro";

// Creates an object of the named class; 429 when no class has that name.
ObjectRef CreateFromTable(std::span<const ClassEntry> classes, TextView name,
                          const std::shared_ptr<Host>& host);

}  // namespace wendro

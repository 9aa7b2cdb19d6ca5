#include "automation/class_registry.h"

namespace wendro {

ObjectRef CreateFromTable(std::span<const ClassEntry> classes, TextView name,
                          const std::shared_ptr<Host>& host) {
  TextView library(kLibraryName);
  if (name.size() > library.size() && name[library.size()] == u'.' &&
      EqualsAsciiNoCase(name.substr(0, library.size()), library)) {
    name.remove_prefix(library.size() + 1);
  }
  for (const ClassEntry& entry : classes) {
    if (EqualsAsciiNoCase(name, entry.name)) return entry.factory(host ? host : Host::Default());
  }
  throw AutomationError(ErrorNumber::CannotCreateObject,
                        u"Cannot create object: no class is named '" + Text(name) + u"'");
}

}  // namespace wendro

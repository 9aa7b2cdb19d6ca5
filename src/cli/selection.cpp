// Choosing the objects of a run by name, in the order given.
#include "cli/selection.h"

#include <algorithm>

#include "cli/inputs.h"

namespace wendro::cli {
namespace {

template <class Descriptor>
std::shared_ptr<CDescriptor> Find(const std::vector<std::shared_ptr<Descriptor>>& list,
                                  const Text& name, bool ignore_case) {
  for (const auto& descriptor : list) {
    if (ignore_case ? EqualsAsciiNoCase(descriptor->Name(), name) : descriptor->Name() == name) {
      return descriptor;
    }
  }
  return nullptr;
}

std::shared_ptr<CDescriptor> FindAny(const sources::Schema& schema, const Text& name) {
  for (bool ignore_case : {false, true}) {
    if (auto found = Find(schema.tables, name, ignore_case)) return found;
    if (auto found = Find(schema.views, name, ignore_case)) return found;
    if (auto found = Find(schema.procedures, name, ignore_case)) return found;
  }
  return nullptr;
}

std::string KnownNames(const sources::Schema& schema) {
  std::string names;
  auto add = [&](const auto& list) {
    for (const auto& d : list) names += (names.empty() ? "" : ", ") + ToUtf8(d->Name());
  };
  add(schema.tables);
  add(schema.views);
  add(schema.procedures);
  return names.empty() ? "the schema has no objects" : "the schema has " + names;
}

template <class Descriptor>
void KeepListed(const std::vector<std::shared_ptr<Descriptor>>& from,
                std::vector<std::shared_ptr<Descriptor>>& to,
                const std::vector<SelectedObject>& keep) {
  for (const auto& d : from) {
    if (std::any_of(keep.begin(), keep.end(),
                    [&](const SelectedObject& k) { return k.descriptor == d; })) {
      to.push_back(d);
    }
  }
}

}  // namespace

std::vector<SelectedObject> SelectObjects(const sources::Schema& schema,
                                          const std::vector<std::string>& names) {
  std::vector<SelectedObject> selected;
  if (names.empty()) {
    for (const auto& table : schema.tables) selected.push_back({ToUtf8(table->Name()), table});
    return selected;
  }
  for (const std::string& name : names) {
    auto found = FindAny(schema, FromUtf8(name));
    if (!found) {
      throw InputError("--table " + name + ": no table, view or procedure has that name (" +
                                 KnownNames(schema) + ")");
    }
    selected.push_back({ToUtf8(found->Name()), found});
  }
  return selected;
}

sources::Schema KeepOnly(const sources::Schema& schema, const std::vector<SelectedObject>& keep) {
  sources::Schema kept = schema;
  kept.tables.clear();
  kept.views.clear();
  kept.procedures.clear();
  KeepListed(schema.tables, kept.tables, keep);
  KeepListed(schema.views, kept.views, keep);
  KeepListed(schema.procedures, kept.procedures, keep);
  return kept;
}

}  // namespace wendro::cli

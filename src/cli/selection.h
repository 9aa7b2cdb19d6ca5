// Which objects of a schema a run generates, and in which order.
#pragma once

#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::cli {

struct SelectedObject {
  std::string name;
  std::shared_ptr<CDescriptor> descriptor;
};

// Every table in schema order when no names are given; else each name in
// the order given, as jobs::SelectObjects reads --table. Throws InputError
// for a name that matches nothing or more than one object.
std::vector<SelectedObject> SelectObjects(const sources::Schema& schema,
                                          const std::vector<std::string>& names);

// The schema reduced to the selected objects, for `wendro schema --table`.
sources::Schema KeepOnly(const sources::Schema& schema, const std::vector<SelectedObject>& keep);

}  // namespace wendro::cli

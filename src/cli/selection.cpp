// Choosing the objects of a run by name, in the order given.
#include "cli/selection.h"

#include <algorithm>

#include "cli/inputs.h"
#include "jobs/job_error.h"
#include "jobs/object_selection.h"

namespace wendro::cli {
namespace {

// Appends the descriptors of one list that were selected, matched by pointer and not by name. The
// order is that of `from`, and an object selected twice is added once.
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
  jobs::SelectionRequest request;
  request.tables = names;
  try {
    std::vector<SelectedObject> selected;
    for (const jobs::SelectedObject& object : jobs::SelectObjects(schema, request)) {
      selected.push_back({object.name, object.descriptor});
    }
    return selected;
  } catch (const jobs::JobError& error) {
    // RunSchemaCommand handles InputError but has no handler for JobError, so the type is changed
    // here and the message kept.
    throw InputError(error.what());
  }
}

// Starts from a full copy so that whatever else the schema holds survives, then refills the three
// lists. The order of `keep` is lost: tables A, B, C with C, A selected give A, C.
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

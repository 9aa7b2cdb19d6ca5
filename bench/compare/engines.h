// The engines of the comparison, behind one interface. Each is built from
// the workload once (its data converted to the engine's own form, its
// template compiled where the engine compiles) and then renders the whole
// workload per Render() call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace compare {

struct Workload {
  const wendro::sources::Schema& schema;
  std::string classic_script;     // table.wdt
  std::string mustache_template;  // table.mustache
  std::string model_template;     // model.mustache: the same in the data model's keys
};

// A column as the Mustache data and the floor see it: the declaration is
// rebuilt from the schema's type values outside the timed part.
struct Column {
  std::string decl, name;
  bool pk = false;
};
struct Table {
  std::string name;
  std::vector<Column> columns;
};
std::vector<Table> PlainTables(const wendro::sources::Schema& schema);

class Engine {
 public:
  virtual ~Engine() = default;
  virtual std::string Name() const = 0;
  // The whole workload's output. Not inlined, so callgrind can measure it
  // by name (--toggle-collect='*Render*').
  virtual std::string Render() = 0;
};

// The floor comes first: every time is given as a multiple of it.
std::vector<std::unique_ptr<Engine>> AllEngines(const Workload& workload);

std::unique_ptr<Engine> MakeFloor(const Workload& workload);
std::unique_ptr<Engine> MakeWendro(const Workload& workload);
std::unique_ptr<Engine> MakeKainjow(const Workload& workload);
std::unique_ptr<Engine> MakeMstch(const Workload& workload);
std::unique_ptr<Engine> MakeWendroMustache(const Workload& workload);

}  // namespace compare

// mstch: the data built once as its maps and arrays, one render per table
// (mstch parses its template per render, and keeps no compiled form).
#include <mstch/mstch.hpp>

#include "compare/engines.h"

namespace compare {
namespace {

class Mstch : public Engine {
 public:
  explicit Mstch(const Workload& workload) : template_(workload.mustache_template) {
    for (const Table& table : PlainTables(workload.schema)) {
      mstch::array columns;
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column& c = table.columns[i];
        columns.push_back(
            mstch::map{{"decl", c.decl},
                       {"name", c.name},
                       {"pk", c.pk},
                       {"sep", std::string(i + 1 < table.columns.size() ? ", " : "")}});
      }
      data_.push_back(mstch::map{{"name", table.name}, {"columns", columns}});
    }
  }
  std::string Name() const override { return "mstch"; }

  [[gnu::noinline]] std::string Render() override {
    std::string out;
    for (const mstch::map& data : data_) out += mstch::render(template_, data);
    return out;
  }

 private:
  std::string template_;
  std::vector<mstch::map> data_;
};

}  // namespace

std::unique_ptr<Engine> MakeMstch(const Workload& workload) {
  return std::make_unique<Mstch>(workload);
}

}  // namespace compare

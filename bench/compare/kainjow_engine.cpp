// kainjow's Mustache: the template compiled once, the data built once in the
// library's own form, one render per table.
#include <kainjow/mustache.hpp>

#include "compare/engines.h"

namespace compare {
namespace {

namespace mus = kainjow::mustache;

class Kainjow : public Engine {
 public:
  // The template is parsed here, before any data is built, so Render() pays only for filling it
  // in.
  explicit Kainjow(const Workload& workload) : template_(workload.mustache_template) {
    for (const Table& table : PlainTables(workload.schema)) {
      mus::data columns{mus::data::type::list};
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const Column& c = table.columns[i];
        mus::data column;
        column.set("decl", c.decl);
        column.set("name", c.name);
        column.set("pk", c.pk ? mus::data::type::bool_true : mus::data::type::bool_false);
        // A Mustache section cannot tell which item is last, so each column carries its own
        // separator: three columns get ", ", ", " and an empty text.
        column.set("sep", i + 1 < table.columns.size() ? ", " : "");
        columns.push_back(column);
      }
      mus::data data;
      // Table and column both use the key "name"; inside the columns section the column's own
      // value hides the table's.
      data.set("name", table.name);
      data.set("columns", columns);
      data_.push_back(std::move(data));
    }
  }
  std::string Name() const override { return "kainjow-mustache"; }

  [[gnu::noinline]] std::string Render() override {
    std::string out;
    // The callback appends each piece straight to out, which saves a temporary string per table.
    for (const mus::data& data : data_)
      template_.render(data, [&out](const std::string& s) { out += s; });
    return out;
  }

 private:
  mus::mustache template_;
  std::vector<mus::data> data_;
};

}  // namespace

std::unique_ptr<Engine> MakeKainjow(const Workload& workload) {
  return std::make_unique<Kainjow>(workload);
}

}  // namespace compare

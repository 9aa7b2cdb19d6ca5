// The floor: the output written by hand with string appends, the least any
// engine must do.
#include "compare/engines.h"

namespace compare {
namespace {

class Floor : public Engine {
 public:
  // PlainTables returns its own strings, so Render() reads nothing from the schema and the
  // workload may go away once the engine is built.
  explicit Floor(const Workload& workload) : tables_(PlainTables(workload.schema)) {}
  std::string Name() const override { return "floor"; }

  [[gnu::noinline]] std::string Render() override {
    std::string out;
    for (const Table& table : tables_) {
      out += "class ";
      out += table.name;
      out += " {\r\n";
      for (const Column& column : table.columns) {
        out += "   ";
        out += column.decl;
        out += ' ';
        out += column.name;
        // A key column int Id becomes "   int Id; // key"; any other stops at the semicolon.
        out += column.pk ? "; // key\r\n" : ";\r\n";
      }
      out += "   // columns: ";
      // The comma goes before every name but the first: columns A and B give "A, B", and no
      // columns leave the list empty.
      for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) out += ", ";
        out += table.columns[i].name;
      }
      out += "\r\n}\r\n";
    }
    return out;
  }

 private:
  std::vector<Table> tables_;
};

}  // namespace

std::unique_ptr<Engine> MakeFloor(const Workload& workload) {
  return std::make_unique<Floor>(workload);
}

}  // namespace compare

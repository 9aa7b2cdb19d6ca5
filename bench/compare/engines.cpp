// The engine list and the plain form of the workload's tables.
#include "compare/engines.h"

#include "wendro/text.h"

namespace compare {
namespace {

// The SQL Server style declaration that the workload's expected output
// prints: sizes for the character types, precision and scale for decimals.
std::string Declaration(const wendro::CField& field) {
  std::string type = wendro::ToUtf8(field.StringType());
  if (type == "varchar" || type == "nvarchar")
    return type + "(" + std::to_string(field.DefinedSize()) + ")";
  if (type == "decimal")
    return type + "(" + std::to_string(field.Precision()) + "," +
           std::to_string(field.NumericScale()) + ")";
  return type;
}

}  // namespace

std::vector<Table> PlainTables(const wendro::sources::Schema& schema) {
  std::vector<Table> tables;
  for (const auto& source : schema.tables) {
    Table table{wendro::ToUtf8(source->Name()), {}};
    auto fields = source->Fields();
    for (int32_t i = 1; i <= fields->Count(); ++i) {
      auto field = fields->Item(i);
      table.columns.push_back({Declaration(*field), wendro::ToUtf8(field->Name()), field->IsPK()});
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

std::vector<std::unique_ptr<Engine>> AllEngines(const Workload& workload) {
  std::vector<std::unique_ptr<Engine>> engines;
  engines.push_back(MakeFloor(workload));
  engines.push_back(MakeKainjow(workload));
  engines.push_back(MakeMstch(workload));
  engines.push_back(MakeWendro(workload));
  engines.push_back(MakeWendroMustache(workload));
  return engines;
}

}  // namespace compare

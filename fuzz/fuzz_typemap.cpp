// The type map reader: any input is read or refused with SourceError, and
// a map that reads applies to a schema.
#include "fuzz_input.h"
#include "sources/type_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace wendro;
  fuzz::FuzzInput input(data, size);
  sources::TypeMap map;
  try {
    map = sources::ParseTypeMap(input.Rest(), "fuzz.json");
  } catch (const sources::SourceError&) {
    return 0;
  }
  sources::Schema schema;
  auto table = CTable::create();
  for (const auto& [type, mapping] : map) {
    auto field = CField::create();
    field->StringType(type);
    table->Fields()->Add(field);
  }
  schema.tables.push_back(table);
  sources::ApplyTypeMap(map, schema);
  return 0;
}

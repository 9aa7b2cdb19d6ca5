// The schema file reader. Any input is read or refused with SourceError;
// a schema that reads is written, read back and written again, and both
// writings must be the same text.
#include "fuzz_input.h"
#include "sources/schema_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace wendro::sources;
  wendro::fuzz::FuzzInput input(data, size);
  Schema schema;
  try {
    schema = ParseSchemaFile(input.Rest(), "fuzz.json");
  } catch (const SourceError&) {
    return 0;
  }
  std::string once = FormatSchemaFile(schema);
  std::string twice;
  try {
    twice = FormatSchemaFile(ParseSchemaFile(once, "written.json"));
  } catch (const SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    wendro::fuzz::Finding("a written schema does not read back");
  }
  if (once != twice) wendro::fuzz::Finding("a schema read back is written differently");
  return 0;
}

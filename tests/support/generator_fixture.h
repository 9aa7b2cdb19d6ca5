// A generator on a recording host, for script-level tests: a script and a
// table in; Code, the messages in order and Generate's result out.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"
#include "wendro/schema.h"

namespace wendro::testing {

struct FieldDef {
  Text name;
  Text type;
  int32_t size = 0;
  int16_t precision = 0;
  int16_t scale = 0;
};

// A table named `name` with the given fields, in order.
inline std::shared_ptr<CTable> MakeTable(Text name, std::initializer_list<FieldDef> fields) {
  auto table = CTable::create();
  table->Name(std::move(name));
  for (const FieldDef& def : fields) {
    auto field = CField::create();
    field->Name(def.name);
    field->StringType(def.type);
    field->DefinedSize(def.size);
    field->Precision(def.precision);
    field->NumericScale(def.scale);
    table->Fields()->Add(field);
  }
  return table;
}

class GeneratorFixture {
 public:
  explicit GeneratorFixture(const std::string& locale = "en_US")
      : host(RecordingHost::create(Locale::FromName(locale))), gen(CWendro::create(host)) {}

  // Sets Script and runs Generate.
  bool Run(Text script) {
    gen->Script(std::move(script));
    return gen->Generate();
  }
  std::vector<Text> Messages() const { return host->MessageTexts(); }

  std::shared_ptr<RecordingHost> host;
  std::shared_ptr<CWendro> gen;
};

}  // namespace wendro::testing

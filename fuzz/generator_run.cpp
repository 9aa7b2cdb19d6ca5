// The table has one field of each family of types, so that the presets of
// every kind have something to read.
#include "generator_run.h"

#include <cstddef>

#include "wendro/error.h"
#include "wendro/generator.h"
#include "wendro/locale.h"
#include "wendro/recording_host.h"
#include "wendro/schema.h"

// Present under AddressSanitizer; absent (null) in a build without it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace wendro::fuzz {
namespace {

constexpr int32_t kStepBudget = 20000;
// 256 shifted left by 20 bits is 268,435,456 bytes, or 256 MiB.
constexpr std::size_t kMemoryBudget = std::size_t{256} << 20;

// One flag sets both IsPK and IsIdentity, so a key field made here is also an identity.
std::shared_ptr<CField> Field(const char16_t* name, const char16_t* type, int16_t ado, int32_t size,
                              bool key) {
  auto field = CField::create();
  field->Name(name);
  field->StringType(type);
  field->ADOConstantValue(ado);
  field->DefinedSize(size);
  field->IsPK(key);
  field->IsIdentity(key);
  return field;
}

std::shared_ptr<CTable> SmallTable() {
  auto table = CTable::create();
  table->Name(u"Order Lines");
  table->Owner(u"dbo");
  table->Fields()->Add(Field(u"Id", u"int", 3, 4, true));
  table->Fields()->Add(Field(u"Name", u"varchar", 200, 50, false));
  table->Fields()->Add(Field(u"Price", u"money", 6, 8, false));
  table->Fields()->Add(Field(u"Created", u"datetime", 135, 8, false));
  table->Fields()->Add(Field(u"Note \"q\"", u"text", 201, 2147483647, false));
  return table;
}

// The weak symbol's address is tested before the call; without the sanitizer it is null and memory
// never counts as over budget.
bool OverMemoryBudget() {
  return __sanitizer_get_current_allocated_bytes &&
         __sanitizer_get_current_allocated_bytes() > kMemoryBudget;
}

}  // namespace

void RunBounded(const Text& script, const RunLimits& limits) {
  auto host = RecordingHost::create(Locale::FromName("en_US"));
  auto generator = CWendro::create(host);
  generator->Server(u"db01");
  generator->DataBase(u"shop");
  generator->Table(SmallTable());
  generator->Script(script);
  int32_t steps = 0;
  // The callback is kept by the generator, so capturing the shared_ptr would make the generator
  // own itself and leak.
  CWendro* raw = generator.get();
  generator->OnProgress([&steps, raw, &limits](int32_t) {
    ++steps;
    // An unset cancel_at_step equals no step. A set one matches once, so with 5 the first run is
    // cancelled at step 5 and a second run can go on, whereas the step budget cancels at every
    // later event too.
    if (steps >= kStepBudget || steps == limits.cancel_at_step || OverMemoryBudget()) {
      raw->CancelTrad();
    }
  });
  // The step count is not reset between runs, so both share the 20000 steps.
  for (int run = 0; run < (limits.generate_twice ? 2 : 1); ++run) {
    try {
      generator->Generate();
    } catch (const AutomationError&) {
      // The documented failure of a call: fine.
    }
    host->ClearRecord();
  }
}

}  // namespace wendro::fuzz

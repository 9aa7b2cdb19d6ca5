// The library's Generate: one fresh generator per call, its messages taken
// by a RunHost and its object converted as the command does both.
#include "wendro/generate.h"

#include "jobs/as_table.h"
#include "jobs/run_host.h"
#include "jobs/script_lines.h"
#include "wendro/error.h"

namespace wendro {

// Runs a script once over one object and returns the outcome, the code and the messages together.
// The host is attached and the settings are applied before the run starts. An AutomationError from
// the run becomes a Failed result, while one thrown before it, as for a null object, reaches the
// caller.
GenerateResult Generate(const Text& script, std::shared_ptr<CDescriptor> object,
                        const GeneratorSettings& settings, std::shared_ptr<Host> host) {
  if (!object) throw AutomationError(ErrorNumber::ObjectNotSet, u"Generate: no table given");
  std::shared_ptr<CTable> table = std::dynamic_pointer_cast<CTable>(object);
  // A CTable is used as it is; any other kind of object is converted first.
  if (!table) table = jobs::AsTable(*object);
  jobs::ScriptLines lines(script);
  auto run_host =
      std::make_shared<jobs::RunHost>(host ? host : Host::Default(), lines, std::nullopt);
  auto generator = CWendro::create(run_host);
  run_host->Attach(generator.get());
  ApplySettings(settings, *generator);

  GenerateResult result;
  try {
    generator->Table(std::move(table));
    generator->Script(script);
    // True from the generator means that the run was stopped, not that it succeeded.
    result.outcome = generator->Generate() ? GenerateOutcome::Stopped : GenerateOutcome::Completed;
  } catch (const AutomationError& error) {
    result.outcome = GenerateOutcome::Failed;
    result.error_number = error.Number();
    result.error_description = error.Description();
  }
  // Read outside the try block, so a failed run also returns the code the generator holds.
  result.code = generator->Code();
  for (jobs::ShownMessage& shown : run_host->TakeMessages()) {
    result.messages.push_back({shown.position, shown.where.line, shown.where.column,
                               std::move(shown.caption), shown.style, std::move(shown.text)});
  }
  return result;
}

}  // namespace wendro

// The library's Generate: one fresh generator per call, its messages taken
// by a RunHost as the command takes them.
#include "wendro/generate.h"

#include "jobs/run_host.h"
#include "jobs/script_lines.h"
#include "wendro/error.h"

namespace wendro {

GenerateResult Generate(const Text& script, std::shared_ptr<CTable> table,
                        const GeneratorSettings& settings, std::shared_ptr<Host> host) {
  if (!table) throw AutomationError(ErrorNumber::ObjectNotSet, u"Generate: no table given");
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
    result.outcome = generator->Generate() ? GenerateOutcome::Stopped : GenerateOutcome::Completed;
  } catch (const AutomationError& error) {
    result.outcome = GenerateOutcome::Failed;
    result.error_number = error.Number();
    result.error_description = error.Description();
  }
  result.code = generator->Code();
  for (jobs::ShownMessage& shown : run_host->TakeMessages()) {
    result.messages.push_back({shown.position, shown.where.line, shown.where.column,
                               std::move(shown.caption), shown.style, std::move(shown.text)});
  }
  return result;
}

}  // namespace wendro

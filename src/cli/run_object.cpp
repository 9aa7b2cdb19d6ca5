// One generator run, with cancellation from its Progress callback.
#include "cli/run_object.h"

#include "cli/cancellation.h"
#include "cli/exit_status.h"
#include "cli/output_limit.h"
#include "wendro/error.h"

namespace wendro::cli {

// Runs one object start to finish and folds how it ended into a single RunResult. The progress
// callback polls the clock and the output meter and cancels the generator through CancelTrad.
// Generate or an AutomationError sets the first status, then a timeout, an interrupt or the output
// limit replaces it.
RunResult RunObject(const RunInput& input, std::shared_ptr<CTable> table) {
  auto host = std::make_shared<RunHost>(input.host, *input.script, input.fixed_now);
  auto generator = CWendro::create(host);
  // The generator is created with the host, so the pointer back can only be set afterwards.
  host->Attach(generator.get());
  ApplySettings(input.settings, *generator);

  RunClock clock(input.timeout_seconds);
  OutputMeter meter(input.max_output_bytes);
  StopReason stop = StopReason::kNone;
  bool output_limit = false;
  CWendro* raw = generator.get();
  // The first reason to stop is kept, and the clock is asked before the meter. The locals are
  // captured by reference, so the callback must not run after this function returns.
  generator->OnProgress([&stop, &clock, &meter, &output_limit, raw](int32_t) {
    if (stop != StopReason::kNone || output_limit) return;
    stop = clock.ShouldStop();
    output_limit = stop == StopReason::kNone && meter.Passed(raw->Code());
    if (stop != StopReason::kNone || output_limit) raw->CancelTrad();
  });

  RunResult result;
  try {
    generator->Table(std::move(table));
    generator->Script(input.script->Script());
    bool stopped = generator->Generate();
    result.status = stopped ? kExitStopped : kExitOk;
  } catch (const AutomationError& error) {
    result.status = kExitFailure;
    result.failure = "[" + std::to_string(error.Number()) + "] " + ToUtf8(error.Description());
  }
  // The last statement's output is seen by no further step.
  if (stop == StopReason::kNone && !output_limit && meter.Passed(generator->Code())) {
    output_limit = true;
    generator->CancelTrad();
  }
  // A cancellation replaces even kExitFailure, though the failure text stays in the result.
  if (stop == StopReason::kTimeout) result.status = kExitTimeout;
  if (stop == StopReason::kInterrupt) result.status = InterruptedStatus();
  if (output_limit) {
    result.status = kExitFailure;
    result.output_limit = true;
  }
  result.code = ToUtf8(generator->Code());
  result.messages = host->TakeMessages();
  return result;
}

}  // namespace wendro::cli

// One run of the generator over one object, set up as a host would.
//
// Each object gets a generator and a host of its own, so runs share nothing
// that changes and may go in parallel. The generator is filled in the order
// a host fills it (text properties, TabWidth, TypeDataBase, Table, then
// Script), generates, and its Code is taken whatever the outcome.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jobs/as_table.h"
#include "jobs/run_host.h"
#include "jobs/script_lines.h"
#include "wendro/generator.h"
#include "wendro/generator_settings.h"

namespace wendro::cli {

using jobs::AsTable;
using jobs::RunHost;
using jobs::ScriptLines;
using jobs::ShownMessage;

struct RunInput {
  const ScriptLines* script = nullptr;
  std::shared_ptr<Host> host;     // shared by every run: a console host
  std::optional<Date> fixed_now;  // SOURCE_DATE_EPOCH
  std::optional<double> timeout_seconds;
  std::uint64_t max_output_bytes = 0;  // 0: no limit
  GeneratorSettings settings;
};

struct RunResult {
  int status = 0;                      // an ExitStatus
  std::string code;                    // Code as UTF-8
  std::vector<ShownMessage> messages;  // in the order shown
  std::string failure;                 // "[NUMBER] DESCRIPTION" of an automation error
  bool output_limit = false;           // cancelled when Code passed max_output_bytes
};

RunResult RunObject(const RunInput& input, std::shared_ptr<CTable> table);

}  // namespace wendro::cli

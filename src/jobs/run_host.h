// RunHost: the host of one generator run of a job (the command's runs, the
// library's Generate).
//
// The engine shows its messages as modal message boxes; here a message
// becomes a record of where the run was when it was shown (the
// generator's CursorPos at that moment, as a line and column of the
// template) and returns at once as if dismissed with OK. The records are
// kept with the run and handed out when its turn comes, so that the output
// of parallel runs reads in selection order. The clock is the console's,
// or the fixed instant of SOURCE_DATE_EPOCH.
//
// Everything else goes on to one host that all runs share (the console
// host is made for that): a run host is small, so making one per object costs
// nothing.
#pragma once

#include <optional>
#include <vector>

#include "jobs/script_lines.h"
#include "wendro/forwarding_host.h"
#include "wendro/generator.h"
#include "wendro/host.h"

namespace wendro::jobs {

struct ShownMessage {
  int32_t position = 0;  // the generator's CursorPos
  LineColumn where;
  Text caption;
  int32_t style = 0;
  Text text;
};

class RunHost final : public ForwardingHost {
 public:
  RunHost(std::shared_ptr<Host> shared, const ScriptLines& lines, std::optional<Date> fixed_now)
      : ForwardingHost(std::move(shared)), lines_(lines), fixed_now_(fixed_now) {}

  // The generator whose position the messages take. It must outlive every
  // message it shows (it does: it shows them from inside Generate).
  void Attach(const CWendro* generator) { generator_ = generator; }
  std::vector<ShownMessage> TakeMessages() { return std::move(messages_); }

  int32_t ShowMessage(const Text& text, int32_t style, const Text& caption) override;
  Date Now() override;

 private:
  const ScriptLines& lines_;
  std::optional<Date> fixed_now_;
  const CWendro* generator_ = nullptr;
  std::vector<ShownMessage> messages_;
};

}  // namespace wendro::jobs

// RunHost: messages recorded with their position; the fixed clock.
#include "jobs/run_host.h"

namespace wendro::jobs {

int32_t RunHost::ShowMessage(const Text& text, int32_t style, const Text& caption) {
  ShownMessage message;
  message.position = generator_ ? generator_->CursorPos() : 0;
  message.where = lines_.At(message.position);
  message.caption = caption;
  message.style = style;
  message.text = text;
  messages_.push_back(std::move(message));
  return kResultOk;
}

Date RunHost::Now() {
  return fixed_now_ ? *fixed_now_ : ForwardingHost::Now();
}

}  // namespace wendro::jobs

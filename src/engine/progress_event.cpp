// Delivery of Progress to the callback and the sink.
#include "engine/progress_event.h"

namespace wendro {

void ProgressEvent::SetHandler(Handler handler) {
  handler_ = handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr;
  connected_ = handler_ || sink_;
}

void ProgressEvent::Raise(int32_t position) {
  std::shared_ptr<const Handler> handler = handler_;
  ObjectRef sink = sink_;
  if (handler) (*handler)(position);
  if (sink) CallMethod(sink, u"Progress", {Value(position)});
}

}  // namespace wendro

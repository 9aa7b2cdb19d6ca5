// ProgressEvent: the generator's one outgoing event, raised once per step of
// the interpreter loop with the cursor position.
//
// A C++ host sets a callback, a late-bound host connects a sink whose
// "Progress" member is called. With neither, the interpreter does not even
// make the call. A handler may replace the listeners (or drop the
// generator) while it runs: Raise holds its own references for the call.
#pragma once

#include <functional>
#include <memory>

#include "wendro/dispatch.h"

namespace wendro {

class ProgressEvent {
 public:
  using Handler = std::function<void(int32_t nPos)>;

  void SetHandler(Handler handler);
  void SetSink(ObjectRef sink) {
    sink_ = std::move(sink);
    connected_ = handler_ || sink_;
  }
  // (Asked at every step of a run, hence kept.)
  bool Connected() const { return connected_; }
  void Raise(int32_t position);

 private:
  std::shared_ptr<const Handler> handler_;
  ObjectRef sink_;
  bool connected_ = false;  // a handler or a sink is set
};

}  // namespace wendro

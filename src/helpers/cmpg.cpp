// CMPG: creation. The object keeps its five texts and the host it serves;
// every member reaches the platform through that host.
#include "wendro/cmpg.h"

namespace wendro {

std::shared_ptr<CMPG> CMPG::create(std::shared_ptr<Host> host) {
  return std::make_shared<CMPG>(std::move(host));
}

CMPG::CMPG(std::shared_ptr<Host> host) : host_(host ? std::move(host) : Host::Default()) {}

}  // namespace wendro

// The wendro command.
#include <cstdio>

#include "wendro/wendro.h"

int main() {
  std::printf("wendro %s\n", wendro::Version());
  return 0;
}

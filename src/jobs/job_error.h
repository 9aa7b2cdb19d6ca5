// JobError: a job that cannot run as asked (a selector that selects
// nothing, an ambiguous name, a file-name pattern that is not valid).
//
// The text says what was asked and what to do instead; the command shows it
// after "wendro: error: " and ends with the status of bad input, before
// anything is written.
#pragma once

#include <stdexcept>

namespace wendro::jobs {

class JobError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wendro::jobs

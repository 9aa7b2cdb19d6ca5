// Reading a whole input file (a template, a schema file, a type map).
#pragma once

#include <string>

namespace wendro::jobs {

// A file's bytes; "-" is standard input. Throws std::runtime_error with a
// message that names the file and the system's reason.
std::string ReadWholeFile(const std::string& path);

}  // namespace wendro::jobs

// Whole-file reads, with the messages the command shows for them.
#include "jobs/whole_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace wendro::jobs {
namespace {

// Reads standard input or a file into one string; a file is opened at its end, so that the
// position there gives the size to read.
std::runtime_error CannotRead(const std::string& path, int error) {
  return std::runtime_error("cannot read " + path + ": " + std::strerror(error));
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  if (path == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
  }
  std::error_code error;
  // The error_code form does not throw on a path it cannot examine; the open below then reports
  // the reason.
  if (std::filesystem::is_directory(path, error)) {
    throw std::runtime_error("cannot read " + path + ": it is a folder");
  }
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw CannotRead(path, errno);
  std::string text(static_cast<std::size_t>(file.tellg()), '\0');
  file.seekg(0);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Fewer bytes than the measured size count as a failure; an empty file passes with 0 of 0.
  if (file.bad() || file.gcount() != static_cast<std::streamsize>(text.size())) {
    throw CannotRead(path, errno);
  }
  return text;
}

}  // namespace wendro::jobs

// Writing a picture as a PNG file, through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wendro {

// Writes width x height pixels of 8-bit RGB, row by row from the top. On
// failure returns false and, when asked, gives libpng's reason.
bool WritePngFile(const std::string& path, int32_t width, int32_t height,
                  const std::vector<uint8_t>& rgb, std::string* error);

}  // namespace wendro

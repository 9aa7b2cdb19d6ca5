// PNG files through libpng's simplified interface, which reports failures
// in the image structure instead of jumping out of the caller.
#include "platform/png_file.h"

#include <png.h>

namespace wendro {

bool WritePngFile(const std::string& path, int32_t width, int32_t height,
                  const std::vector<uint8_t>& rgb, std::string* error) {
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    if (error) *error = "the picture has no pixels or the wrong number of them";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  if (!ok && error) *error = image.message;
  png_image_free(&image);
  return ok;
}

}  // namespace wendro

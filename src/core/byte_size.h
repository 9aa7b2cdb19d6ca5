// Sizes in bytes as people write them: "256M", "64KiB", "1G", "100000".
//
// The units are binary (K is 1024), as memory is counted; a letter alone,
// with "B" or with "iB" after it means the same, in either case. The
// command's --max-output and the project file's max-output key read sizes
// the same way and show them the same way in their messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wendro {

// "256M", "256MiB", "1G", "64k", "1000000" (bytes). Nothing when the text
// is not a size or the size does not fit in 64 bits.
std::optional<std::uint64_t> ParseSize(const std::string& text);

// "256 MiB", "1 GiB", "1500 bytes": the largest unit that divides it.
std::string SizeText(std::uint64_t bytes);

}  // namespace wendro

#pragma once

#include "texgen/Image.h"

#include <cstdint>
#include <vector>

namespace texgen {

// 8-bit RGBA PNG, written through libpng; the same image always gives the
// same bytes (no time stamp, fixed compression).
std::vector<uint8_t> encodePng(const Image& image);
// Uncompressed 32-bit TGA with its origin at the top left.
std::vector<uint8_t> encodeTga(const Image& image);

} // namespace texgen

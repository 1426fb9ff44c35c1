/*
 * Turns an Image into the bytes of a PNG or TGA file in memory. libpng does the PNG work, while
 * the TGA header and pixels are written by hand.
 */
#include "texgen/Codec.h"

#include <png.h>

namespace texgen {

std::vector<uint8_t> encodePng(const Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const void* pixels = image.bytes().data();
    // With no buffer this call only reports the size needed; the second one writes. Either failure
    // returns an empty vector.
    if (png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, nullptr) == 0) {
        return {};
    }
    std::vector<uint8_t> out(size);
    if (png_image_write_to_memory(&png, out.data(), &size, 0, pixels, 0, nullptr) == 0) {
        return {};
    }
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

std::vector<uint8_t> encodeTga(const Image& image) {
    const int w = image.width();
    const int h = image.height();
    // The 18 header bytes start at zero, so only fields that differ are set. Width and height take
    // two bytes, low byte first.
    std::vector<uint8_t> out(18 + static_cast<size_t>(w * h) * 4);
    out[2] = 2; // uncompressed true colour
    out[12] = static_cast<uint8_t>(w);
    out[13] = static_cast<uint8_t>(w >> 8);
    out[14] = static_cast<uint8_t>(h);
    out[15] = static_cast<uint8_t>(h >> 8);
    out[16] = 32;
    out[17] = 0x28; // 8 alpha bits, first row at the top
    const std::vector<uint8_t>& px = image.bytes();
    for (size_t i = 0; i < px.size(); i += 4) {
        // TGA stores blue first, so red and blue trade places.
        out[18 + i] = px[i + 2];
        out[18 + i + 1] = px[i + 1];
        out[18 + i + 2] = px[i];
        out[18 + i + 3] = px[i + 3];
    }
    return out;
}

} // namespace texgen

/*
 * Sets and reads single pixels of an RGBA picture and encodes the whole as a PNG in memory.
 * Drawing and reading both ignore the world outside the picture, so callers need not clip.
 * Encoding hands libpng a callback that appends to a string, and any failure yields an empty
 * string.
 */
#include "FontImage.h"

#include <png.h>

#include <csetjmp>
#include <memory>
#include <utility>

void FontImage::ink(int x, int y) {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return;
    }
    // Four bytes a pixel: in a picture 128 wide, (1, 2) starts at (2 * 128 + 1) * 4 = 1028.
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = p[1] = p[2] = p[3] = 255;
}

bool FontImage::inked(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) {
        return false;
    }
    return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4] != 0;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// libpng would use its own stdio flush if given none, and that takes the io pointer for a FILE.
void noFlush(png_structp) {}

} // namespace

std::string FontImage::encodePng() const {
    // On the heap: the error path's longjmp must find nothing of this frame
    // changed since setjmp.
    const auto out = std::make_unique<std::string>();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back here, so this must precede the calls that write.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, out.get(), appendBytes, noFlush);
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(*out);
}

#pragma once

#include <cstdint>
#include <vector>

// How the bytes of one pixel are laid out.
enum class TextureFormat : uint8_t {
    RGBA, // four bytes per pixel
    RGB,  // three bytes per pixel, for images without alpha
};

// A decoded image as the platform's loaders fill it: rows from the top, no
// padding between rows. A new image is empty. Plain data; whoever holds it
// owns the pixels.
struct TextureData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    TextureFormat format = TextureFormat::RGBA;

    bool isEmpty() const { return pixels.empty(); }
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How the bytes of one pixel are laid out.
enum class TextureFormat : uint8_t {
    RGBA, // four bytes per pixel
    RGB,  // three bytes per pixel, for images without alpha
};

// A decoded image as the platform's loaders fill it: rows from the top, no
// padding between rows. A new image is empty. Plain data; whoever holds it
// owns the pixels. The sampling flags and the extra mip levels are what the
// client's texture manager makes of the image; the GPU side lives there.
struct TextureData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    TextureFormat format = TextureFormat::RGBA;
    // For an image that is itself a mip level: its level (1 for the first
    // reduced one).
    int32_t mipLevel = 0;
    bool bilinear = false;
    // Repeat the texture coordinates instead of clamping them.
    bool wrap = false;
    // Extra mip levels of this image, in the order they were added.
    std::vector<TextureData> mips;

    TextureData() = default;
    // An RGBA image of that size, all bytes 0.
    TextureData(int32_t width, int32_t height, bool bilinear)
        : width(width), height(height),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0), bilinear(bilinear) {}

    bool isEmpty() const { return pixels.empty(); }
};

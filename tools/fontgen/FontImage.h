#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA picture, rows from the top. Ink is opaque white, the rest fully
// transparent black: the font reads the red channel as ink, the text
// material the alpha.
struct FontImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    FontImage(int width, int height)
        : width(width), height(height),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

    void ink(int x, int y);
    bool inked(int x, int y) const;

    // The PNG file, the same bytes for the same picture on every run: no
    // time or text chunks, fixed compression and filters.
    std::string encodePng() const;
};

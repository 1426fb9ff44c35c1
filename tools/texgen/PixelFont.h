#pragma once

#include "texgen/Image.h"

#include <string_view>

namespace texgen {

// A 5 by 7 pixel font of our own for labels: capitals (lower case is drawn
// as capitals), digits and common punctuation; 6 pixels per character.
class PixelFont {
public:
    static constexpr int kAdvance = 6;
    static constexpr int kHeight = 7;

    static int width(std::string_view text, int scale = 1);
    // Draws the text with its top-left corner at (x, y).
    static void draw(Image& image, int x, int y, std::string_view text, Rgba color, int scale = 1);
    // The same with a one-pixel shadow below and to the right.
    static void drawShadow(Image& image, int x, int y, std::string_view text, Rgba color, Rgba shadow,
                           int scale = 1);
};

} // namespace texgen

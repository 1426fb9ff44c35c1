#pragma once

#include "Core/Math/Color.h"
#include "Input/RectangleArea.h"

#include <cstdint>
#include <string>

// What the touch controls draw themselves with, in screen pixels, so that
// the input layer does not depend on the game's renderer.
class InputRenderContext {
public:
    virtual ~InputRenderContext() = default;

    virtual void setColor(const Color& color) = 0;
    // The texels (u, v, width, height) of a 256 by 256 sheet over `area`.
    virtual void drawGlyph(const RectangleArea& area, int32_t u, int32_t v, int32_t width,
                           int32_t height) = 0;
    // The rectangle a text button around `point` showing `text` takes.
    virtual RectangleArea measureText(const ScreenPoint& point, const std::string& text) = 0;
    virtual void drawText(const RectangleArea& area, const std::string& text) = 0;
};

#pragma once

// A screen rectangle in pixels, y growing downwards. The all-zero rectangle
// is the empty area, although the point (0, 0) lies inside it.
struct RectangleArea {
    float x0 = 0.0f; // left
    float x1 = 0.0f; // right
    float y0 = 0.0f; // top
    float y1 = 0.0f; // bottom

    constexpr bool operator==(const RectangleArea&) const = default;

    // Edges included.
    constexpr bool contains(float x, float y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

// A point in screen pixels.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    constexpr bool operator==(const ScreenPoint&) const = default;
};

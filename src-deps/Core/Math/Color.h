#pragma once

// Four float32 channels, each nominally 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color TRANSPARENT;
    static const Color WHITE;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr bool operator==(const Color&) const = default;

    // Brightness and alpha 1. Saturation 0 is white; a hue that is not a
    // finite number gives TRANSPARENT.
    static Color fromHSB(float hue, float saturation);
};

inline constexpr Color Color::TRANSPARENT{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};

#pragma once

// Two float32 components; a rotation keeps the pitch in x and the yaw in y.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr bool operator==(const Vec2& o) const = default;
};

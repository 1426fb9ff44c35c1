#pragma once

#include <cmath>

// Three float32 components: positions, motions and directions.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vec3 ZERO;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(const Vec3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3& o) const = default;

    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
    constexpr float distanceToSqr(const Vec3& o) const { return (o - *this).lengthSquared(); }
    float distanceTo(const Vec3& o) const { return (o - *this).length(); }
    constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 cross(const Vec3& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }

    // Unit vector, or ZERO when the length is below 0.0001.
    Vec3 normalized() const;
    // Each component c becomes floor(c + offset), stored as a float; a sum
    // outside the int32 range (or NaN) passes through unchanged.
    Vec3 floor(float offset = 0.0f) const;

    // Where the segment from -> to crosses the plane x = value (clipY, clipZ
    // likewise). False, with `out` untouched, for a parallel segment or a
    // crossing outside the segment.
    static bool clipX(const Vec3& from, const Vec3& to, float value, Vec3& out);
    static bool clipY(const Vec3& from, const Vec3& to, float value, Vec3& out);
    static bool clipZ(const Vec3& from, const Vec3& to, float value, Vec3& out);

    // Unit view direction for a pitch and yaw in degrees, through the shared
    // sine table.
    static Vec3 directionFromRotation(float pitch, float yaw);
};

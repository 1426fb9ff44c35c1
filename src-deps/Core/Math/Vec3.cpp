/*
 * Holds the vector operations that need more than a line: normalising, flooring, cutting a segment
 * at an axis plane and turning a rotation into a direction. The three clip functions follow the
 * same steps on different axes, sharing crossesPlane and validFraction.
 */
#include "Core/Math/Vec3.h"

#include "Core/Math/SineTable.h"

#include <cstdint>

const Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};

namespace {

float floorComponent(float c, float offset) {
    const float sum = c + offset;
    // Outside int32 (or NaN): nothing to floor.
    if (!(sum >= -2147483648.0f && sum < 2147483648.0f)) {
        return sum;
    }
    return std::floor(sum);
}

// d * d below 1e-7 (or NaN) counts as parallel.
bool crossesPlane(float d) {
    const float dd = d * d;
    return dd >= 1.0e-7f;
}

bool validFraction(float t) {
    return t >= 0.0f && t <= 1.0f; // false for NaN too
}

} // namespace

Vec3 Vec3::normalized() const {
    const float len = std::sqrt((x * x + y * y) + z * z);
    // A NaN length fails this test, so one NaN component makes all three NaN in the result.
    if (len < 0.0001f) {
        return ZERO;
    }
    const float inv = 1.0f / len;
    return {x * inv, y * inv, z * inv};
}

Vec3 Vec3::floor(float offset) const {
    return {floorComponent(x, offset), floorComponent(y, offset), floorComponent(z, offset)};
}

bool Vec3::clipX(const Vec3& from, const Vec3& to, float value, Vec3& out) {
    const float d = to.x - from.x;
    if (!crossesPlane(d)) {
        return false;
    }
    const float t = (value - from.x) / d;
    // Both ends are included: a segment that starts or finishes exactly on the plane crosses it.
    if (!validFraction(t)) {
        return false;
    }
    // The crossing coordinate is recomputed from t, not copied from value, so rounding can leave
    // it slightly off the plane.
    out = {from.x + t * d, from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)};
    return true;
}

bool Vec3::clipY(const Vec3& from, const Vec3& to, float value, Vec3& out) {
    const float d = to.y - from.y;
    if (!crossesPlane(d)) {
        return false;
    }
    const float t = (value - from.y) / d;
    if (!validFraction(t)) {
        return false;
    }
    out = {from.x + t * (to.x - from.x), from.y + t * d, from.z + t * (to.z - from.z)};
    return true;
}

bool Vec3::clipZ(const Vec3& from, const Vec3& to, float value, Vec3& out) {
    const float d = to.z - from.z;
    if (!crossesPlane(d)) {
        return false;
    }
    const float t = (value - from.z) / d;
    if (!validFraction(t)) {
        return false;
    }
    out = {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * d};
    return true;
}

Vec3 Vec3::directionFromRotation(float pitch, float yaw) {
    constexpr float D = 0.017453292f;
    // Table units per radian; D before it turns degrees into radians.
    constexpr float K = 10430.378f;
    constexpr float PI = 3.1415927f;
    const SineTable& T = SineTable::instance();
    // A quarter turn is 16384 units and sin(quarter - a) = cos(a), so c is the cosine of the
    // pitch, the horizontal share of the direction.
    const float c = T.at(16384.0f - pitch * D * K);
    const float x = -c * T.at((yaw * -D - PI) * K);
    const float y = T.at(pitch * -D * K);
    // Works out to c * cos(yaw), as x does to -c * sin(yaw): pitch 0 and yaw 0 look along +z, yaw
    // 90 along -x, and pitch 90 straight down.
    const float z = -c * T.at(16384.0f - (yaw * D * K + 32768.0f));
    return {x, y, z};
}

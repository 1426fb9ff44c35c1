#pragma once

#include "Core/Math/Vec3.h"

struct HitResult;

// An axis-aligned box. `empty` is derived, never set: every constructor and
// set() make it true exactly when all six coordinates are 0. Nothing keeps
// min <= max.
class AABB {
public:
    bool empty = true;
    Vec3 min;
    Vec3 max;

    AABB() = default;
    AABB(const Vec3& min, const Vec3& max);
    AABB(float x0, float y0, float z0, float x1, float y1, float z1);

    AABB& set(float x0, float y0, float z0, float x1, float y1, float z1);
    AABB& set(const Vec3& min, const Vec3& max);

    // Both corners moved by v.
    AABB move(const Vec3& v) const;
    AABB move(float x, float y, float z) const { return move(Vec3(x, y, z)); }
    // min - v, max + v.
    AABB grow(const Vec3& v) const;
    AABB grow(float d) const { return grow(Vec3(d, d, d)); }
    // Stretched in the direction of v: negative components extend min,
    // positive ones max.
    AABB expand(const Vec3& v) const;
    // The smallest box holding both; the empty flags are not consulted.
    AABB merge(const AABB& other) const;
    // In place: min and max widened to hold the point; `empty` is kept.
    void encapsulate(const Vec3& point);
    // min floored, max raised to the next whole number.
    AABB flooredCeiledCopy() const;

    // Strict overlap on every axis; boxes that only touch do not intersect.
    bool intersects(const AABB& other) const;
    bool contains(const Vec3& p) const;
    Vec3 getCenter() const { return (min + max) * 0.5f; }
    Vec3 getBounds() const { return max - min; }

    // The ray test: the nearest face crossing of the segment, or a result of
    // type 2 (nothing) for an empty box or a miss.
    HitResult clip(const Vec3& from, const Vec3& to) const;

    bool operator==(const AABB& o) const { return min == o.min && max == o.max && empty == o.empty; }

private:
    void _updateEmpty();
};

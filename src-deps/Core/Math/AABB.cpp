/*
 * Box arithmetic on two corners, with a cached flag for the empty box. Methods that derive a box
 * return a new one through the constructor, which works out its flag. clip reads that flag first,
 * then finds where a segment meets the nearest face.
 */
#include "Core/Math/AABB.h"

#include "Core/Math/HitResult.h"

#include <algorithm>
#include <cmath>

AABB::AABB(const Vec3& min, const Vec3& max) : min(min), max(max) {
    _updateEmpty();
}

AABB::AABB(float x0, float y0, float z0, float x1, float y1, float z1) : min(x0, y0, z0), max(x1, y1, z1) {
    _updateEmpty();
}

void AABB::_updateEmpty() {
    // Empty means both corners at the origin, not zero volume: a box shrunk to the point (1, 1, 1)
    // is not empty.
    empty = min == Vec3::ZERO && max == Vec3::ZERO;
}

AABB& AABB::set(float x0, float y0, float z0, float x1, float y1, float z1) {
    return set(Vec3(x0, y0, z0), Vec3(x1, y1, z1));
}

AABB& AABB::set(const Vec3& newMin, const Vec3& newMax) {
    min = newMin;
    max = newMax;
    _updateEmpty();
    return *this;
}

AABB AABB::move(const Vec3& v) const {
    return {min + v, max + v};
}

AABB AABB::grow(const Vec3& v) const {
    // Both sides move by v, so a width of 1 grown by 0.5 becomes 2; negative components shrink the
    // box.
    return {min - v, max + v};
}

// Stretches only the side v points to, so the result covers the box's whole path along v: x from 0
// to 1 becomes -2 to 1 for v.x = -2, and 0 to 3 for v.x = 2.
AABB AABB::expand(const Vec3& v) const {
    Vec3 lo = min;
    Vec3 hi = max;
    (v.x < 0 ? lo.x : hi.x) += v.x;
    (v.y < 0 ? lo.y : hi.y) += v.y;
    (v.z < 0 ? lo.z : hi.z) += v.z;
    return {lo, hi};
}

AABB AABB::merge(const AABB& o) const {
    // An empty box gets no special case: it counts as the point (0, 0, 0), and the result reaches
    // there.
    return {Vec3(std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)),
            Vec3(std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z))};
}

void AABB::encapsulate(const Vec3& p) {
    min = Vec3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vec3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

namespace {

// The next whole number above c; whole numbers and values outside int32 stay.
float ceilComponent(float c) {
    // Written as a negated range test so that NaN, which fails both comparisons, is returned
    // unchanged too.
    if (!(c >= -2147483648.0f && c < 2147483648.0f)) {
        return c;
    }
    const float f = std::floor(c);
    return f == c ? c : f + 1.0f;
}

} // namespace

AABB AABB::flooredCeiledCopy() const {
    return {min.floor(0.0f), Vec3(ceilComponent(max.x), ceilComponent(max.y), ceilComponent(max.z))};
}

bool AABB::intersects(const AABB& o) const {
    // Strict comparisons: boxes that only touch, such as x from 0 to 1 and from 1 to 2, do not
    // intersect.
    return max.x > o.min.x && min.x < o.max.x && max.y > o.min.y && min.y < o.max.y && max.z > o.min.z &&
           min.z < o.max.z;
}

bool AABB::contains(const Vec3& p) const {
    // Points on the surface are outside here, whereas the face tests in clip include the edges.
    return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
}

HitResult AABB::clip(const Vec3& from, const Vec3& to) const {
    if (empty) {
        return HitResult();
    }

    // Each test skips the axis its plane is fixed on, so rounding along that axis cannot lose a
    // hit.
    auto inYZ = [&](const Vec3& p) { return p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z; };
    auto inXZ = [&](const Vec3& p) { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; };
    auto inXY = [&](const Vec3& p) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; };

    struct Plane {
        bool (*clip)(const Vec3&, const Vec3&, float, Vec3&);
        float value;
        int face;
        int axis; // 0 x, 1 y, 2 z
    };
    const Plane planes[6] = {
        {&Vec3::clipX, min.x, 4, 0}, {&Vec3::clipX, max.x, 5, 0}, {&Vec3::clipY, min.y, 0, 1},
        {&Vec3::clipY, max.y, 1, 1}, {&Vec3::clipZ, min.z, 2, 2}, {&Vec3::clipZ, max.z, 3, 2},
    };

    bool found = false;
    Vec3 best;
    float bestDistance = 0.0f;
    int bestFace = 0;
    for (const Plane& plane : planes) {
        Vec3 point;
        if (!plane.clip(from, to, plane.value, point)) {
            continue;
        }
        const bool inside = plane.axis == 0 ? inYZ(point) : (plane.axis == 1 ? inXZ(point) : inXY(point));
        if (!inside) {
            continue;
        }
        const float distance = from.distanceToSqr(point);
        // Squared distances order like real ones and need no root. On a tie, as at a shared edge,
        // the strict test keeps the earlier plane, so x faces win over y, and y over z.
        if (!found || distance < bestDistance) {
            found = true;
            best = point;
            bestDistance = distance;
            bestFace = plane.face;
        }
    }
    if (!found) {
        return HitResult();
    }
    // The box holds no tile position, so the hit carries (0, 0, 0).
    return HitResult(TilePos(0, 0, 0), bestFace, best);
}

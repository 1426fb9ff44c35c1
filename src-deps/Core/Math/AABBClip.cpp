/*
 * Shortens a one-axis movement of a box so that it stops at the faces of the shapes in its way.
 * Each shape works on the distance left by those before it, so the smallest gap ahead wins.
 */
#include "Core/Math/AABBClip.h"

#include <algorithm>

namespace {

float _component(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Strict overlap of two boxes on the two axes other than `axis`.
bool _overlapsAcross(const AABB& a, const AABB& b, int axis) {
    const bool x = a.max.x > b.min.x && a.min.x < b.max.x;
    const bool y = a.max.y > b.min.y && a.min.y < b.max.y;
    const bool z = a.max.z > b.min.z && a.min.z < b.max.z;
    return axis == 0 ? y && z : axis == 1 ? x && z : x && y;
}

} // namespace

float clipAlongAxis(const std::vector<AABB>& shapes, const AABB& box, int axis, float d) {
    for (const AABB& shape : shapes) {
        if (!_overlapsAcross(shape, box, axis)) {
            continue;
        }
        // Touching counts as ahead: with box max 1 and shape min 1, d = 0.5 becomes 0. A shape
        // already overlapped along the axis leaves d alone.
        if (d > 0.0f && _component(box.max, axis) <= _component(shape.min, axis)) {
            d = std::min(d, _component(shape.min, axis) - _component(box.max, axis));
        } else if (d < 0.0f && _component(box.min, axis) >= _component(shape.max, axis)) {
            d = std::max(d, _component(shape.max, axis) - _component(box.min, axis));
        }
    }
    return d;
}

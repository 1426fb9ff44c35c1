#pragma once

#include "Core/Math/AABB.h"

#include <vector>

// How far `box` goes along `axis` (0 x, 1 y, 2 z) by `d` before it meets one
// of `shapes`: d shortened at every shape that lies ahead of it across the
// other two axes.
float clipAlongAxis(const std::vector<AABB>& shapes, const AABB& box, int axis, float d);

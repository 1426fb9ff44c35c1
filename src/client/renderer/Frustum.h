#pragma once

#include "Core/Math/Vec3.h"

#include <array>

// The camera's view volume as the frame renderer sets it up: planes
// (a, b, c, d) whose positive side is inside, for points relative to
// `origin` (the camera position). The level renderer tests boxes against the
// first five (the near plane is left out). A plain value.
struct Frustum {
    std::array<std::array<float, 4>, 6> planes{};
    Vec3 origin;
};

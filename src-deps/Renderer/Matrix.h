#pragma once

#include <glm/glm.hpp>

namespace zge {

// The engine's 4x4 float matrix: column-major, column vectors, so that
// a * b applies b first.
using Matrix = glm::mat4;

inline const Matrix identityMatrix{1.0f};

} // namespace zge

#pragma once

#include "Core/Math/Vec3.h"

#include <glm/glm.hpp>

namespace zge {

// The 4x4 transform of every matrix stack and renderer: GLM's float matrix,
// column-major (element 4c + r is column c, row r), column vectors
// multiplied on the right, so that a * b applies b first and the
// translation lies in elements 12, 13 and 14. The changing operations work
// in place and multiply on the right: the one applied last in code acts
// first on the vertices. Angles are degrees. A plain value.
class Matrix : public glm::mat4 {
public:
    // The identity.
    constexpr Matrix() : glm::mat4(1.0f) {}
    // `diagonal` at elements 0, 5, 10 and 15, 0 elsewhere.
    constexpr explicit Matrix(float diagonal) : glm::mat4(diagonal) {}
    // From the results of GLM's own functions.
    constexpr Matrix(const glm::mat4& m) : glm::mat4(m) {}

    static Matrix diagonal(float value) { return Matrix(value); }

    void setIdentity() { *this = Matrix(); }
    // M = M x T(t).
    void translate(const Vec3& t);
    // M = M x S(s).
    void scale(const Vec3& s);
    // M = M x R: `degrees` counter-clockwise about the axis (of any
    // non-zero length) when it points at the viewer.
    void rotate(float degrees, const Vec3& axis);

    // The matrix times the rotation, the matrix itself unchanged.
    static Matrix makeRotated(const Matrix& m, float degrees, const Vec3& axis);
    // Right-handed, clip depth -1 at the near plane to +1 at the far one;
    // `fovDegrees` is vertical, `aspect` width / height.
    static Matrix perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Right-handed, clip depth 0 at z = -near to 1 at z = -far. The screen's
    // projection is ortho(0, width, height, 0, near, far): y down, (0, 0) at
    // the top-left.
    static Matrix ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // Element 4c + r.
    float element(int index) const { return (*this)[index / 4][index % 4]; }
    float& element(int index) { return (*this)[index / 4][index % 4]; }

    // (xyz, w) = M x (xyz, w).
    void transform(Vec3& xyz, float& w) const;

    Matrix& operator*=(const Matrix& other) {
        *this = *this * other;
        return *this;
    }
    friend Matrix operator*(const Matrix& a, const Matrix& b) {
        return Matrix(static_cast<const glm::mat4&>(a) * static_cast<const glm::mat4&>(b));
    }
    glm::vec4 operator*(const glm::vec4& v) const { return static_cast<const glm::mat4&>(*this) * v; }
};

// Degrees to radians with the float value of pi / 180.
inline constexpr float kDegreesToRadians = 0.017453292f;

inline constexpr Matrix identityMatrix{};

} // namespace zge

/*
 * Implements the transforms on top of GLM, whose translate, scale and rotate already multiply on
 * the right, so each result simply replaces the matrix.
 */
#include "Renderer/Matrix.h"

#include <glm/gtc/matrix_transform.hpp>

void zge::Matrix::translate(const Vec3& t) {
    *this = glm::translate(static_cast<const glm::mat4&>(*this), glm::vec3(t.x, t.y, t.z));
}

void zge::Matrix::scale(const Vec3& s) {
    *this = glm::scale(static_cast<const glm::mat4&>(*this), glm::vec3(s.x, s.y, s.z));
}

void zge::Matrix::rotate(float degrees, const Vec3& axis) {
    // GLM takes radians and normalises the axis itself.
    *this = glm::rotate(static_cast<const glm::mat4&>(*this), degrees * kDegreesToRadians,
                        glm::vec3(axis.x, axis.y, axis.z));
}

zge::Matrix zge::Matrix::makeRotated(const Matrix& m, float degrees, const Vec3& axis) {
    Matrix turned = m;
    turned.rotate(degrees, axis);
    return turned;
}

// For 90 degrees and aspect 2, element 5 is 1 / tan(45 degrees) = 1 and element 0 is 1 / 2 = 0.5.
zge::Matrix zge::Matrix::perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return glm::perspectiveRH_NO(fovDegrees * kDegreesToRadians, aspect, zNear, zFar);
}

zge::Matrix zge::Matrix::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Not glm::ortho, which is the -1..1 depth form.
    return glm::orthoRH_ZO(left, right, bottom, top, zNear, zFar);
}

void zge::Matrix::transform(Vec3& xyz, float& w) const {
    // Computed whole before anything is written, since each output needs all the old inputs. There
    // is no division by w; that is left to the caller.
    const glm::vec4 result = *this * glm::vec4(xyz.x, xyz.y, xyz.z, w);
    xyz = Vec3(result.x, result.y, result.z);
    w = result.w;
}

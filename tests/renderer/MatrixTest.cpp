/*
 * Checks the matrix operations against written-out element values and transformed points: storage
 * layout, order of multiplication, rotation and two projections. Elements are compared by their
 * flat column-major index, and points are sent through a helper that leaves the perspective divide
 * to the caller.
 */
#include "Renderer/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zge::Matrix;

constexpr float kEps = 1e-5f;

// Uses w = 1, so translations take effect. The result is not divided by its w.
glm::vec4 apply(const Matrix& m, float x, float y, float z) {
    return m * glm::vec4(x, y, z, 1.0f);
}

// The default of 1 for w also proves that an affine transform left it alone.
void expectNear(const glm::vec4& v, float x, float y, float z, float w = 1.0f) {
    EXPECT_NEAR(v.x, x, kEps);
    EXPECT_NEAR(v.y, y, kEps);
    EXPECT_NEAR(v.z, z, kEps);
    EXPECT_NEAR(v.w, w, kEps);
}

void expectSame(const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.element(i), b.element(i), kEps) << "element " << i;
    }
}

TEST(MatrixTest, ElementsAreColumnMajorAndTheTranslationIsColumnThree) {
    EXPECT_EQ(Matrix(), zge::identityMatrix);
    const Matrix diagonal = Matrix::diagonal(2.5f);
    for (int i = 0; i < 16; ++i) {
        // The diagonal of a 4 by 4 matrix lies at 0, 5, 10 and 15, the multiples of 5; element 15
        // is scaled like the others.
        EXPECT_EQ(diagonal.element(i), i % 5 == 0 ? 2.5f : 0.0f) << i;
    }
    Matrix m;
    m.translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(m.element(12), 1.0f);
    EXPECT_EQ(m.element(13), 2.0f);
    EXPECT_EQ(m.element(14), 3.0f);
    EXPECT_EQ(m.element(15), 1.0f);
    // The column comes first: [3][1] is element 3 * 4 + 1 = 13.
    EXPECT_EQ(m[3][1], 2.0f);
}

TEST(MatrixTest, OperationsMultiplyOnTheRightSoTheLastActsFirst) {
    Matrix m;
    m.translate({10.0f, 20.0f, 30.0f});
    m.scale({2.0f, 3.0f, 4.0f});
    // Scaled first, then moved: 1 * 2 + 10 = 12, 1 * 3 + 20 = 23, 1 * 4 + 30 = 34.
    expectNear(apply(m, 1.0f, 1.0f, 1.0f), 12.0f, 23.0f, 34.0f);

    // The product: b acts first.
    Matrix a;
    a.translate({1.0f, 0.0f, 0.0f});
    Matrix b;
    b.scale({5.0f, 5.0f, 5.0f});
    // 1 * 5 + 1 = 6; the other order would give (1 + 1) * 5 = 10.
    expectNear(apply(a * b, 1.0f, 0.0f, 0.0f), 6.0f, 0.0f, 0.0f);
    Matrix c = a;
    c *= b;
    EXPECT_EQ(c, a * b);

    Vec3 v{1.0f, 0.0f, 0.0f};
    float w = 0.0f; // a direction: the translation does not apply
    // Both arguments are overwritten with the result, so w is checked afterwards as well.
    m.transform(v, w);
    EXPECT_EQ(v, Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(w, 0.0f);
}

TEST(MatrixTest, RotateTakesDegreesAndNormalisesTheAxis) {
    Matrix none;
    none.rotate(0.0f, {0.0f, 0.0f, 1.0f});
    expectSame(none, Matrix());

    Matrix quarter;
    quarter.rotate(90.0f, {0.0f, 0.0f, 1.0f});
    // A positive angle about +z turns +x towards +y.
    expectNear(apply(quarter, 1.0f, 0.0f, 0.0f), 0.0f, 1.0f, 0.0f);

    Matrix longAxis;
    // This axis has length 5, and divided by it becomes (0, 0.6, 0.8), the unit axis below.
    longAxis.rotate(33.0f, {0.0f, 3.0f, 4.0f});
    Matrix unitAxis;
    unitAxis.rotate(33.0f, {0.0f, 0.6f, 0.8f});
    expectSame(longAxis, unitAxis);

    // The rotation's columns for the unit axis (x, y, z).
    const float x = 0.0f, y = 0.6f, z = 0.8f;
    const float rad = 33.0f * 0.017453292f, c = std::cos(rad), s = std::sin(rad), k = 1.0f - c;
    // Each group of four is a column, so the table reads as the transpose of the usual written
    // form.
    const float expected[16] = {x * x * k + c,
                                x * y * k + z * s,
                                x * z * k - y * s,
                                0,
                                y * x * k - z * s,
                                y * y * k + c,
                                y * z * k + x * s,
                                0,
                                z * x * k + y * s,
                                z * y * k - x * s,
                                z * z * k + c,
                                0,
                                0,
                                0,
                                0,
                                1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(unitAxis.element(i), expected[i], kEps) << i;
    }

    // Column 3 stays; the rotation acts before the translation.
    Matrix moved;
    moved.translate({5.0f, 0.0f, 0.0f});
    moved.rotate(90.0f, {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(moved.element(12), 5.0f);
    // The rotation takes (1, 0, 0) to (0, 1, 0), then the translation adds 5 to x.
    expectNear(apply(moved, 1.0f, 0.0f, 0.0f), 5.0f, 1.0f, 0.0f);
    expectSame(Matrix::makeRotated(Matrix(), 90.0f, {0.0f, 0.0f, 1.0f}), quarter);
}

TEST(MatrixTest, OrthoIsRightHandedWithDepthZeroToOne) {
    const float w = 320.0f, h = 240.0f;
    // Bottom is h and top is 0, so y runs downwards as on a screen: (0, 0) lands in the upper left
    // corner at (-1, 1). A z of 0, halfway between the planes, gives depth 0.5.
    const Matrix screen = Matrix::ortho(0.0f, w, h, 0.0f, -1.0f, 1.0f);
    expectNear(apply(screen, 0.0f, 0.0f, 0.0f), -1.0f, 1.0f, 0.5f);
    expectNear(apply(screen, w, h, 0.0f), 1.0f, -1.0f, 0.5f);

    const float l = -3.0f, r = 5.0f, b = -2.0f, t = 6.0f, n = 0.5f, f = 30.0f;
    const Matrix m = Matrix::ortho(l, r, b, t, n, f);
    // Column-major again: the translation sits in elements 12 to 14. With these bounds x is scaled
    // by 2 / 8 = 0.25 and shifted by -2 / 8 = -0.25, which takes -3 to -1 and 5 to 1.
    const float expected[16] = {2 / (r - l), 0, 0, 0,           0, 2 / (t - b),        0,
                                0,           0, 0, 1 / (n - f), 0, -(l + r) / (r - l), -(t + b) / (t - b),
                                n / (n - f), 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.element(i), expected[i], kEps) << i;
    }
    // The view looks along -z, so the planes lie at -n and -f.
    EXPECT_NEAR(apply(m, 0.0f, 0.0f, -n).z, 0.0f, kEps);
    EXPECT_NEAR(apply(m, 0.0f, 0.0f, -f).z, 1.0f, kEps);
}

TEST(MatrixTest, PerspectiveIsRightHandedWithDepthMinusOneToOne) {
    const float fov = 70.0f, aspect = 1.5f, n = 0.05f, f = 96.0f;
    const Matrix m = Matrix::perspective(fov, aspect, n, f);
    // The angle is the full vertical one in degrees, halved for the tangent: tan(35°) is about
    // 0.7, so element 5 is about 1.43 and element 0, divided by the aspect too, about 0.95.
    const float t = std::tan(fov * 0.017453292f * 0.5f);
    for (int i = 0; i < 16; ++i) {
        float expected = 0.0f;
        switch (i) {
        case 0: expected = 1 / (aspect * t); break;
        case 5: expected = 1 / t; break;
        case 10: expected = -(f + n) / (f - n); break;
        // Copies -z into w, which is why the points below need the divide.
        case 11: expected = -1.0f; break;
        case 14: expected = -(2 * f * n) / (f - n); break;
        default: break;
        }
        EXPECT_NEAR(m.element(i), expected, 1e-4f) << i;
    }
    const glm::vec4 nearPoint = apply(m, 0.0f, 0.0f, -n);
    const glm::vec4 farPoint = apply(m, 0.0f, 0.0f, -f);
    // At the near plane z comes out as -n and w as n, so the quotient is -1.
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

} // namespace

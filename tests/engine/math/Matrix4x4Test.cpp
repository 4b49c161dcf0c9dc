/*
 * Checks the storage order, transforms, projections and blending of Matrix4x4. Expected values
 * come from matrices worked out by hand, from glm, or from the same transform written with
 * Quaternion and Vector3 operations. The camera tests combine the pieces into the full path from
 * world space through view space to normalised device coordinates.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include <glm/mat4x4.hpp>

#include "engine/core/Exceptions.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Trivial copyability is what allows both types to be copied as raw bytes.
static_assert(std::is_trivially_copyable_v<Matrix4x4> && std::is_trivially_copyable_v<Quaternion>);

// Compares with a matrix written out row by row, as on paper.
testing::AssertionResult HasRows(const Matrix4x4& m, const float (&rows)[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The tolerance is absolute and applies to each element; the first one outside it is
            // reported along with the whole matrix.
            if (Mathf::Abs(m(r, c) - rows[r][c]) > 1e-6f) {
                return testing::AssertionFailure() << "element (" << r << ", " << c << ") is "
                                                   << m(r, c) << ", expected " << rows[r][c] << "\n"
                                                   << m;
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(Matrix4x4, LayoutIsColumnMajorWithRowColumnAccess) {
    Matrix4x4 m;
    EXPECT_EQ(m, Matrix4x4::Identity());
    // Row 1, column 3 is stored at 3 * 4 + 1 = 13, because columns lie one after another.
    m(1, 3) = 7.0f;
    EXPECT_EQ(m.Data()[3 * 4 + 1], 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(0, 7, 0, 1));
    EXPECT_EQ(m.GetRow(1), Vector4(0, 1, 0, 7));
    EXPECT_EQ(m.Transpose().GetColumn(1), m.GetRow(1));
    m.SetColumn(0, {1, 2, 3, 4});
    EXPECT_EQ(m.GetRow(3), Vector4(4, 0, 0, 1));
    // The same layout as glm.
    const glm::mat4 g = m.ToGlm();
    EXPECT_EQ(g[3][1], 7.0f);
    EXPECT_EQ(Matrix4x4(g), m);
    const Vector4 v{1, -2, 3, 1};
    EXPECT_EQ(Vector4(g * v.ToGlm()), m * v);

    // Row and column are checked separately. Without that, (4, 0) would map to index 4, which is
    // inside the array but belongs to another element.
    for (auto [row, col] : {std::pair{4, 0}, std::pair{0, 4}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_THROW(m(row, col), ArgumentOutOfRangeException) << row << ", " << col;
    }
    EXPECT_THROW(m.GetColumn(4), ArgumentOutOfRangeException);
}

TEST(Matrix4x4, TrsMovesPointsAndInvertsBack) {
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(30, -45, 10);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    // The product applies from right to left: scale first, then rotation, then translation.
    EXPECT_EQ(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) *
                       Matrix4x4::Scale(scale));

    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-3, 4, 0.5f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p);
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_EQ(trs.MultiplyPoint3x4(p), expected);
        EXPECT_EQ(trs.MultiplyPoint(p), expected);
        // A vector is a direction, so the translation is left out.
        EXPECT_EQ(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
        EXPECT_EQ(trs.Inverse().MultiplyPoint(expected), p);
    }
    EXPECT_EQ(trs.Inverse() * trs, Matrix4x4::Identity());
    EXPECT_EQ(trs * trs.Inverse(), Matrix4x4::Identity());
    // The determinant is the product of the scales, 2 * 0.5 * 3, since rotation and translation do
    // not change volume.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-5f);
    EXPECT_EQ(Matrix4x4::Rotate(rotation).MultiplyVector(Vector3::Forward()),
              rotation * Vector3::Forward());
    // A scale of 0 flattens space and cannot be undone; Inverse then returns the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, PerspectiveMatchesTheHandComputedMatrix) {
    // fovY 90: cot(45) = 1; aspect 2; near 1, far 3.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 3.0f);
    // The terms are 1 / aspect = 0.5, -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) = -3. The
    // -1 in the last row puts the distance in front of the camera into w.
    const float expected[4][4] = {{0.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -2, -3}, {0, 0, -1, 0}};
    EXPECT_TRUE(HasRows(p, expected));
    // The near and far planes in front of the camera land on -1 and 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-6f);
    // Before the divide z is -2 * -3 - 3 = 3 and w is 3, which gives 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -3}).z, 1.0f, 1e-6f);
    // At distance 1 the view reaches 1 up and, with aspect 2, 2 to the side, so this point is the
    // top right corner of the near plane.
    EXPECT_EQ(p.MultiplyPoint({2, 1, -1}), Vector3(1, 1, -1));

    const Matrix4x4 narrow = Matrix4x4::Perspective(60.0f, 1.0f, 0.1f, 100.0f);
    // Half of 60 degrees is 30, and cot(30) is the square root of 3.
    EXPECT_NEAR(narrow(1, 1), 1.7320508f, 1e-5f);
    EXPECT_NEAR(narrow(2, 2), -100.1f / 99.9f, 1e-6f);
    EXPECT_NEAR(narrow(2, 3), -20.0f / 99.9f, 1e-6f);
}

TEST(Matrix4x4, OrthoMatchesTheHandComputedMatrix) {
    const Matrix4x4 o = Matrix4x4::Ortho(0.0f, 4.0f, 0.0f, 2.0f, 1.0f, 3.0f);
    // The box is 4 wide and 2 high, so x scales by 2 / 4 and y by 2 / 2, and both shift by -1 to
    // centre it. Depth uses -2 / (3 - 1) = -1 and -(3 + 1) / (3 - 1) = -2.
    const float expected[4][4] = {{0.5f, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, -2}, {0, 0, 0, 1}};
    EXPECT_TRUE(HasRows(o, expected));
    EXPECT_EQ(o.MultiplyPoint({4, 2, -3}), Vector3(1, 1, 1));
    EXPECT_EQ(o.MultiplyPoint({0, 0, -1}), Vector3(-1, -1, -1));
}

TEST(Matrix4x4, WorldToCameraFlipsZSoTheCameraLooksDownMinusZ) {
    // A camera at the origin turned to look along +x.
    const Quaternion rotation = Quaternion::Euler(0, 90, 0);
    // The inverse pose takes world space to the camera's own space, where forward is +z. The flip
    // must come after it, so it stands on the left.
    const Matrix4x4 worldToCamera =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS({}, rotation, Vector3::One()).Inverse();
    EXPECT_EQ(worldToCamera.MultiplyPoint({10, 0, 0}), Vector3(0, 0, -10));
    // The camera's right is world -z; its up stays up.
    EXPECT_EQ(worldToCamera.MultiplyPoint({0, 0, -1}), Vector3(1, 0, 0));
    EXPECT_EQ(worldToCamera.MultiplyPoint({0, 2, 0}), Vector3(0, 2, 0));

    // LookAt returns the camera's pose in the world, not a view matrix, so it has to be inverted
    // and flipped before it can be used as one.
    const Matrix4x4 pose = Matrix4x4::LookAt({0, 5, -5}, {0, 0, 0}, Vector3::Up());
    EXPECT_EQ(pose.MultiplyVector(Vector3::Forward()), Vector3(0, -1, 1).Normalized());
    EXPECT_EQ(pose.MultiplyPoint({}), Vector3(0, 5, -5));
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * pose.Inverse();
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
    // The point looked at lies on the camera's axis and so lands in the centre of the screen. Its
    // distance, about 7.07, is between the planes at 0.1 and 100, so z falls strictly inside
    // -1..1.
    const Vector3 ndc = (projection * view).MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(ndc.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-6f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST(Matrix4x4, LerpBlendsElementsWithTClamped) {
    const Matrix4x4 a = Matrix4x4::Perspective(60.0f, 1.5f, 0.1f, 50.0f);
    const Matrix4x4 b = Matrix4x4::Ortho(-3, 3, -2, 2, 0.1f, 50.0f);
    const Matrix4x4 half = Matrix4x4::Lerp(a, b, 0.5f);
    for (int i = 0; i < 16; ++i) {
        // The blend is a plain average of each stored element, with no special treatment of
        // rotation or scale.
        EXPECT_FLOAT_EQ(half.m[i], (a.m[i] + b.m[i]) * 0.5f) << i;
    }
    EXPECT_EQ(Matrix4x4::Lerp(a, b, 0.0f), a);
    // t is clamped, so 4 gives b exactly and -1 gives a, without extrapolating.
    EXPECT_EQ(Matrix4x4::Lerp(a, b, 4.0f), b);
    EXPECT_EQ(Matrix4x4::Lerp(a, b, -1.0f), a);
}

}  // namespace
}  // namespace engine

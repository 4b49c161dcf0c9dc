/*
 * Pins down the numeric rules of Vector2, Vector3 and Vector4: tolerant equality, normalizing,
 * moving, smoothing, angles, projection, conversion and indexing. Vector comparisons through
 * EXPECT_EQ use the types' approximate operator==, so wherever an exact result matters the
 * components are compared one by one. Many tests run the same case through several vector types,
 * and some through the scalar Mathf functions, to keep them in agreement. The smoothing tests
 * share RunDamp, which carries position and velocity from step to step and records how the motion
 * went. Rules about which operators may be used together are checked at compile time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// The length at which approximate equality and the zero test switch over.
const float kThresholdLength = std::sqrt(Vector3::kEpsilonSqr);

TEST(Vector, EqualityAndZeroTestSwitchAtTheThreshold) {
    const Vector3 base{3.0f, -2.0f, 7.0f};
    // One percent on either side of the limit is enough to show where the result flips. The limit
    // comes from Vector3, yet Vector2 and Vector4 are held to it below, so the three types must
    // keep the same one.
    const Vector3 below{kThresholdLength * 0.99f, 0.0f, 0.0f};
    const Vector3 above{kThresholdLength * 1.01f, 0.0f, 0.0f};
    EXPECT_TRUE(below.IsZero());
    EXPECT_FALSE(above.IsZero());
    EXPECT_TRUE(Vector3::Zero().IsZero());
    // The difference is measured as a whole, not per component.
    const Vector3 diagonal = Vector3{1.0f, 1.0f, 1.0f} * (kThresholdLength * 0.7f);
    // Each component is 0.7 of the threshold, but the length is 0.7 * sqrt(3), about 1.21 of it,
    // so a test per component would wrongly report zero.
    EXPECT_FALSE(diagonal.IsZero());

    EXPECT_TRUE(Vector3::Zero() == below);
    EXPECT_TRUE(Vector3::Zero() != above);
    // Floats near 7 are about 5e-7 apart, so 5e-6 isn't lost in the addition and the equality
    // really comes from the tolerance.
    EXPECT_EQ(base + Vector3(0.0f, 0.0f, 5e-6f), base);
    EXPECT_NE(base + Vector3(0.0f, 0.0f, 1e-4f), base);

    const Vector2 below2{0.0f, kThresholdLength * 0.99f};
    const Vector2 above2{0.0f, kThresholdLength * 1.01f};
    EXPECT_TRUE(below2.IsZero());
    EXPECT_EQ(Vector2::One() + below2, Vector2::One());
    EXPECT_NE(Vector2::One() + above2, Vector2::One());

    EXPECT_EQ(Vector4::One() + Vector4(0, 0, 0, kThresholdLength * 0.99f), Vector4::One());
    EXPECT_NE(Vector4::One() + Vector4(0, 0, 0, kThresholdLength * 1.01f), Vector4::One());
}

TEST(Vector, NormalizeGivesZeroBelowTheMinimumLength) {
    EXPECT_EQ(Vector3(0.9e-5f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    // Approximate equality could hide a tiny leftover, so this asks for an exact zero.
    EXPECT_TRUE(Vector3(0.9e-5f, 0.0f, 0.0f).Normalized().x == 0.0f);
    // Just above the minimum length of 1e-5 the full unit vector must come back, with no gradual
    // transition.
    EXPECT_EQ(Vector3(1.1e-5f, 0.0f, 0.0f).Normalized(), Vector3::Right());
    EXPECT_EQ(Vector3(0.0f, -3.0f, 4.0f).Normalized(), Vector3(0.0f, -0.6f, 0.8f));
    EXPECT_EQ(Vector2(0.9e-5f, 0.0f).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector2(3.0f, 4.0f).Normalized(), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector4(0, 0, 0, 2e-5f).Normalized(), Vector4(0, 0, 0, 1));

    Vector3 v{0.0f, 0.0f, -10.0f};
    // Normalize changes the vector in place, whereas Normalized above returns a new one.
    v.Normalize();
    EXPECT_EQ(v, Vector3::Back());
    EXPECT_FLOAT_EQ(v.Magnitude(), 1.0f);
}

// One row for all three vector types. A negative step moves away from the target: from z = 1 with
// the target at 5, a step of -2 ends at -1.
struct MoveTowardsCase {
    const char* name;
    Vector3 current;
    Vector3 target;
    float step;
    Vector3 expected;
};

TEST(Vector, MoveTowards) {
    const MoveTowardsCase cases[] = {
        {"partial step", {0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}},
        {"within the step", {0, 0, 0}, {0, 2, 0}, 5.0f, {0, 2, 0}},
        {"exactly the step", {1, 1, 1}, {1, 1, 4}, 3.0f, {1, 1, 4}},
        {"zero distance, positive step", {2, 2, 2}, {2, 2, 2}, 1.0f, {2, 2, 2}},
        {"zero distance, negative step", {2, 2, 2}, {2, 2, 2}, -1.0f, {2, 2, 2}},
        {"negative step moves away", {0, 0, 1}, {0, 0, 5}, -2.0f, {0, 0, -1}},
        {"zero step stays", {0, 0, 0}, {0, 3, 4}, 0.0f, {0, 0, 0}},
        {"diagonal", {0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2.0f}},
    };
    for (const MoveTowardsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Vector3::MoveTowards(c.current, c.target, c.step), c.expected);
        // Dropping x keeps the distance intact only because in each row either x stays the same or
        // y and z do. A new row that moves along x and another axis at once would need its own
        // expectation for Vector2.
        EXPECT_EQ(Vector2::MoveTowards(Vector2(c.current.y, c.current.z),
                                       Vector2(c.target.y, c.target.z), c.step),
                  Vector2(c.expected.y, c.expected.z));
        EXPECT_EQ(Vector4::MoveTowards(Vector4(c.current, 0), Vector4(c.target, 0), c.step),
                  Vector4(c.expected, 0));
        // Along one axis the scalar version agrees.
        if (c.current.x == c.target.x && c.current.y == c.target.y) {
            // Only rows that differ in z alone, or not at all, get here, since the scalar function
            // knows a single axis.
            EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current.z, c.target.z, c.step), c.expected.z);
        }
    }
    // Reaching the target exactly, not a rounding away from it.
    const Vector3 target{0.1f, 0.2f, 0.3f};
    // The step of 1 is longer than the distance of about 0.37, so the target itself must come
    // back. The components are compared with == because the vector comparison would forgive a
    // rounding error.
    const Vector3 reached = Vector3::MoveTowards({}, target, 1.0f);
    EXPECT_TRUE(reached.x == target.x && reached.y == target.y && reached.z == target.z);
}

// Runs a smoothing from 0 toward target along x for `steps` steps of 1/60 s.
struct DampRun {
    float position = 0.0f;
    float velocity = 0.0f;
    // The two flags cover the whole run: one bad step sets overshot or clears monotonic for good,
    // while position and velocity hold just the final x values.
    bool overshot = false;
    bool monotonic = true;
};

// Starts at rest at the origin. SmoothDamp updates velocity through its reference argument, so the
// same variable must be passed at each step or the motion would start from rest every time. The
// overshoot test assumes a positive target.
DampRun RunDamp(float target, float smoothTime, float maxSpeed, int steps) {
    DampRun run;
    Vector3 position;
    Vector3 velocity;
    for (int i = 0; i < steps; ++i) {
        const Vector3 next = Vector3::SmoothDamp(position, {target, 0, 0}, velocity, smoothTime,
                                                 maxSpeed, 1.0f / 60.0f);
        // Both flags need the old position, so they are worked out before it is replaced.
        run.monotonic = run.monotonic && next.x >= position.x;
        run.overshot = run.overshot || next.x > target;
        position = next;
    }
    run.position = position.x;
    run.velocity = velocity.x;
    return run;
}

TEST(Vector, SmoothDampCoversAboutThreeFifthsInTheSmoothingTime) {
    for (const float smoothTime : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(smoothTime);
        // The smoothing time in frames: 15, 30 and 60 steps. Rounding keeps an inexact product
        // from losing a step.
        const int steps = static_cast<int>(std::lround(smoothTime * 60.0f));
        const DampRun run = RunDamp(10.0f, smoothTime, Mathf::Infinity(), steps);
        // Critically damped from rest: 1 - 3 e^-2 = 0.594 of the way.
        EXPECT_NEAR(run.position / 10.0f, 0.594f, 0.01f);
        // The motion is still under way after one smoothing time, so it hasn't stopped early.
        EXPECT_GT(run.velocity, 0.0f);
    }
}

TEST(Vector, SmoothDampNeverOvershootsAndSettles) {
    // 600 steps are 10 seconds, over 30 smoothing times, which leaves ample time to settle.
    const DampRun run = RunDamp(10.0f, 0.3f, Mathf::Infinity(), 600);
    EXPECT_FALSE(run.overshot);
    EXPECT_TRUE(run.monotonic);
    EXPECT_NEAR(run.position, 10.0f, 1e-4f);
    EXPECT_NEAR(run.velocity, 0.0f, 1e-3f);

    // Moving fast toward a target close by: the step that would pass it lands on it and stops.
    Vector3 velocity{100.0f, 0.0f, 0.0f};
    // At a speed of 100 for 0.1 s the position would pass the target, which is only 0.1 away.
    const Vector3 result =
        Vector3::SmoothDamp({9.9f, 0, 0}, {10, 0, 0}, velocity, 0.5f, Mathf::Infinity(), 0.1f);
    // Landing has to be exact, and the velocity must be cleared or the next step would carry on
    // past the target.
    EXPECT_TRUE(result.x == 10.0f);
    EXPECT_EQ(velocity, Vector3::Zero());
}

TEST(Vector, SmoothDampMaximumSpeedLimitsTheSpeed) {
    const float maxSpeed = 2.0f;
    const DampRun limited = RunDamp(100.0f, 0.5f, maxSpeed, 120);
    // 120 steps take 2 seconds, so at a speed of 2 the run can cover at most 4 units.
    EXPECT_LE(limited.position, maxSpeed * 2.0f);
    // With 100 units to go the speed stays close to the limit, so the limit is really reached and
    // not just respected.
    EXPECT_NEAR(limited.velocity, maxSpeed, 0.05f);

    const DampRun unlimited = RunDamp(100.0f, 0.5f, Mathf::Infinity(), 120);
    // The same run without a limit gets nearly all the way, so the short distance above is due to
    // maxSpeed alone.
    EXPECT_GT(unlimited.position, 90.0f);
}

TEST(Vector, SmoothDampAgreesAcrossTypesAndKeepsStillForAZeroStep) {
    // The same motion from 1 to 5 is run as a scalar, along y and along z. Each run needs its own
    // velocity, because SmoothDamp keeps its state there between calls.
    float fv = 0.0f;
    Vector2 v2;
    Vector3 v3;
    float f = 1.0f;
    Vector2 p2{0.0f, 1.0f};
    Vector3 p3{0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 20; ++i) {
        f = Mathf::SmoothDamp(f, 5.0f, fv, 0.4f, 3.0f, 0.02f);
        p2 = Vector2::SmoothDamp(p2, {0, 5}, v2, 0.4f, 3.0f, 0.02f);
        p3 = Vector3::SmoothDamp(p3, {0, 0, 5}, v3, 0.4f, 3.0f, 0.02f);
    }
    // Without this, three versions that stand still would agree as well.
    EXPECT_GT(f, 1.5f);
    EXPECT_NEAR(p2.y, f, 1e-5f);
    EXPECT_NEAR(p3.z, f, 1e-5f);
    EXPECT_NEAR(v3.z, fv, 1e-4f);

    Vector3 velocity{1.0f, 2.0f, 3.0f};
    // With a time step of 0 neither the position nor the velocity may change, so a paused frame
    // doesn't disturb a motion under way.
    EXPECT_EQ(Vector3::SmoothDamp({4, 5, 6}, {0, 0, 0}, velocity, 0.5f, Mathf::Infinity(), 0.0f),
              Vector3(4, 5, 6));
    EXPECT_EQ(velocity, Vector3(1, 2, 3));
}

TEST(Vector, AnglesFollowTheClockwiseYawConvention) {
    // This product gives signed angles their sense: turning from forward to right about up counts
    // as positive.
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), Vector3::Back()), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), {1, 0, 1}), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()),
                    -90.0f);
    // A zero vector has no direction, so the angle is defined as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
    // Parallel vectors of different length must give exactly 0. A cosine rounded to just over 1
    // would make acos return NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::Up(), Vector3::Up() * 3.0f), 0.0f);

    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Right(), Vector2::Up()), 90.0f);
    // In 2D the positive sense is counterclockwise, from right to up.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f);
}

TEST(Vector, ProjectionsReflectionAndClamping) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    // The axis needn't be of unit length: 4 * 2 / (2 * 2) = 2, times the axis gives 4.
    EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // The plane normal may have any length too; only its direction counts.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Up() * 7.0f), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up()), Vector2(1, 1));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0, 10}, 2.0f), Vector3(0, 0, 2));
    // A vector already within the limit isn't stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5.0f), Vector2(3, 4));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
}

TEST(Vector, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{2, 4, 6};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(0.5f, 1, 1.5f));
    // A factor of 2 is cut to 1 and ends on b, while LerpUnclamped below goes on to twice the
    // distance.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(4, 8, 12));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 3.0f), Vector2(2, 4));
    EXPECT_EQ(Vector4::Lerp({}, Vector4::One(), -3.0f), Vector4::Zero());
}

// Each type's operators are found only through its own arguments, so a Vector3 expression never
// goes through Vector2's operators (dropping z), and mixing the two does not compile.
static_assert(std::is_same_v<decltype(Vector3{} - Vector3{}), Vector3>);
// Turns the question whether a + b compiles into a bool, so that the assertion below can demand
// that a mixed sum is rejected. Writing such a sum directly would just break the build.
template <class A, class B>
concept Addable = requires(A a, B b) {
    a + b;
};
static_assert(Addable<Vector2, Vector2> && !Addable<Vector2, Vector3>);
// Trivially copyable types can be copied as raw bytes; adding a custom copy constructor or
// destructor would end that.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4>);

TEST(Vector, ConversionsIndexingAndPrinting) {
    // Both conversions are implicit: going up fills z with 0, and going down drops z.
    const Vector3 fromTwo = Vector2{1.0f, 2.0f};
    EXPECT_TRUE(fromTwo.x == 1.0f && fromTwo.y == 2.0f && fromTwo.z == 0.0f);
    const Vector2 fromThree = Vector3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(fromThree, Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector3{4, 5, 6}.ToGlm()), Vector3(4, 5, 6));
    EXPECT_EQ(Vector4(Vector4{4, 5, 6, 7}.ToGlm()), Vector4(4, 5, 6, 7));

    Vector3 v{1, 2, 3};
    v[2] = 9.0f;
    EXPECT_EQ(v[0] + v[1] + v[2], 12.0f);
    v += {1, 1, 1};
    v *= 2.0f;
    // Traced from (1, 2, 9): adding 1 gives (2, 3, 10), and doubling gives (4, 6, 20).
    EXPECT_EQ(v, Vector3(4, 6, 20));
    EXPECT_EQ(-v / 2.0f, Vector3(-2, -3, -10));

    std::ostringstream out;
    out << Vector3{1.5f, -2.0f, 0.0f} << ' ' << Vector2{1, 2};
    EXPECT_EQ(out.str(), "(1.5, -2, 0) (1, 2)");

    // One below and one past the valid range of 0 to 2; a negative index must throw as well.
    for (int index : {-1, 3}) {
        EXPECT_THROW(v[index], ArgumentOutOfRangeException) << index;
    }
    EXPECT_THROW(Vector2()[2], ArgumentOutOfRangeException);
    EXPECT_THROW(Vector4()[4], ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine

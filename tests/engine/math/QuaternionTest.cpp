/*
 * Checks Quaternion against known rotations, from Euler construction and angle read-back to look
 * rotations, interpolation, inverses and exchange with glm. Each test builds rotations with
 * Quaternion::Euler and either applies them to a Vector3 or compares them with another rotation.
 * EXPECT_EQ goes through the engine's own operator==, which has to tolerate rounding and treat q
 * and -q as the same rotation. Read-back angles are compared by SameAngles instead, because one
 * direction on the circle can be written as several numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// Angles compared on the circle, so 359.99996 matches 0.
testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle gives the signed shortest way round, so Abs is needed before the limit of
        // 0.001 degrees applies.
        if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > 1e-3f) {
            return testing::AssertionFailure() << actual << " != " << expected;
        }
    }
    return testing::AssertionSuccess();
}

TEST(Quaternion, EulerAnglesFollowTheClockwiseConventions) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The two combined rows fix the order of the axes. With {90, 90, 0}, pitch takes up to forward
    // and yaw then takes forward to right; in the other order yaw would leave up alone and the
    // result would be forward.
    const Case cases[] = {
        {"yaw turns forward to the right", {0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {"yaw turns right to back", {0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {"negative yaw turns forward to the left",
         {0, -90, 0},
         Vector3::Forward(),
         Vector3::Left()},
        {"positive pitch looks down", {90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {"pitch turns up to forward", {90, 0, 0}, Vector3::Up(), Vector3::Forward()},
        {"roll turns right to up", {0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {"pitch applies before yaw", {90, 90, 0}, Vector3::Up(), Vector3::Right()},
        {"roll applies before pitch", {90, 0, 90}, Vector3::Right(), Vector3::Forward()},
        {"yaw 45", {0, 45, 0}, Vector3::Forward(), Vector3(1, 0, 1).Normalized()},
        {"pitch -30 looks up", {-30, 0, 0}, Vector3::Forward(), {0, 0.5f, std::sqrt(0.75f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    const Quaternion yaw = Quaternion::Euler(0, 30, 0);
    const Quaternion pitch = Quaternion::Euler(20, 0, 0);
    const Quaternion roll = Quaternion::Euler(0, 0, 10);
    // The rightmost factor acts on a vector first, so this product means roll, then pitch, then
    // yaw.
    EXPECT_EQ(Quaternion::Euler(20, 30, 10), yaw * pitch * roll);
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
    // The axis has length 2, so the result matches only if AngleAxis normalizes it.
    EXPECT_EQ(Quaternion::AngleAxis(30, {2, 0, 0}), Quaternion::Euler(30, 0, 0));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Several rows come back as other numbers for the same rotation. A pitch of 180 reads as yaw
    // 180 with roll 180. At pitch 90, yaw and roll turn about the same line and only their
    // difference counts, so 30 and 20 become yaw 10, roll 0; at -90 the sum counts, giving 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},      {{10, 20, 30}, {10, 20, 30}},   {{0, 90, 0}, {0, 90, 0}},
        {{0, 270, 0}, {0, 270, 0}},  {{-10, 0, 0}, {350, 0, 0}},     {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},  {{45, 180, 90}, {45, 180, 90}}, {{89, 10, 20}, {89, 10, 20}},
        {{0, 400, 0}, {0, 40, 0}},   {{180, 0, 0}, {0, 180, 180}},   {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}}, {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        const Vector3 angles = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(SameAngles(angles, c.out));
        // SameAngles would accept -10 for 350 or 360 for 0, so the range from 0 up to but not
        // including 360 is checked separately.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
    }
    // Any rotation comes back as itself.
    for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
        // The x steps of 22.5 land exactly on -90 and 90, where yaw and roll can't be told apart.
        // The rotations are compared, not the angles, since several triples describe one rotation.
        for (float y = -180.0f; y <= 180.0f; y += 37.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 41.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                ASSERT_EQ(Quaternion::Euler(q.EulerAngles()), q) << Vector3(x, y, z);
            }
        }
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Back()), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // With right as the up hint, the object's up must turn to world right, which is a roll of -90.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()),
              Quaternion::Euler(0, 0, -90));

    // Besides slanted directions of various lengths, the set holds both vertical ones, which are
    // parallel to the default up and leave no sideways direction to derive from it.
    const Vector3 directions[] = {{3, 1, -2}, {-1, 0.2f, 0.1f}, {0, 1, 0}, {0, -2, 0}, {0, 0, -1}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << d);
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_EQ(q * Vector3::Forward(), d.Normalized());
        // The rotated right stays level.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f);
    }
    // Straight up with the default up: the shortest turn, a pitch of -90.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Up()), Quaternion::Euler(-90, 0, 0));
}

TEST(Quaternion, InterpolationAndTurning) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 3.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    EXPECT_EQ(Quaternion::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // The dot product of a quaternion with itself is its squared length, so this proves that Lerp
    // normalizes; a plain blend at 0.3 would be shorter than 1.
    EXPECT_FLOAT_EQ(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)),
                    1.0f);
    // Unclamped, it goes on past b about the same axis.
    const Quaternion beyond = Quaternion::LerpUnclamped(a, b, 2.0f);
    // A linear blend at 2 gives y = 1.414 and w = 0.414, which is a turn of about 147 degrees, not
    // the 180 that a spherical blend would reach.
    EXPECT_GT(Quaternion::Angle(a, beyond), 120.0f);
    EXPECT_NEAR(Quaternion::Angle(b, beyond) + 90.0f, Quaternion::Angle(a, beyond), 1e-3f);
    // The shorter way even when b's sign is flipped.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and flipped is negative, so without a sign change the blend would go
    // the long way round.
    EXPECT_EQ(Quaternion::Slerp(a, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(flipped, b);

    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // From 170 to -170 the short way crosses 180, which is 20 degrees and not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 170), Quaternion::Euler(0, 0, -170)),
                20.0f, 1e-3f);
    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_EQ(step, Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 120.0f), b);
    // A negative step turns away from b, so a itself is no limit.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, -30.0f), Quaternion::Euler(0, -30, 0));
}

TEST(Quaternion, InverseComposesToIdentity) {
    const Quaternion q = Quaternion::Euler(25, -60, 140);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
    // A zero quaternion has no direction to keep, so normalizing must give identity and not divide
    // by zero.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 2, 0, 0).Normalized(), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
    // Shows that the tolerance in operator== is still narrow enough to tell a single degree.
    EXPECT_NE(Quaternion::Euler(0, 1, 0), Quaternion::Identity());
}

TEST(Quaternion, AgreesWithGlmRotations) {
    const Quaternion q = Quaternion::Euler(15, 70, -35);
    const glm::quat g = q.ToGlm();
    const Vector3 v{0.3f, -1.0f, 2.0f};
    // glm::quat's constructor takes w first by default, while Quaternion takes it last. A mix-up
    // made both ways would survive the round trip below, but not this comparison of rotated
    // vectors.
    EXPECT_EQ(Vector3(g * v.ToGlm()), q * v);
    EXPECT_EQ(Quaternion(g), q);
    std::ostringstream out;
    out << Quaternion::Identity();
    EXPECT_EQ(out.str(), "(0, 0, 0, 1)");
}

}  // namespace
}  // namespace engine

/*
 * Pins down the scalar helpers at the inputs where implementations tend to differ: halves, signed
 * zero, equal bounds, factors outside 0..1, negative steps and angles across the 0/360 seam. The
 * last test runs SmoothDamp over many frames and compares it with the exact motion.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, RoundingGoesToTheEvenNeighbourOnHalves) {
    struct Case {
        float value;
        float rounded;
    };
    // The last two cases rule out adding 0.5 and taking the floor: in float arithmetic 0.49999997
    // + 0.5 rounds to 1, and 8388609 + 0.5 rounds to 8388610.
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},        {2.5f, 2.0f},
                          {3.5f, 4.0f},   {-0.5f, 0.0f},       {-1.5f, -2.0f},
                          {-2.5f, -2.0f}, {2.4f, 2.0f},        {2.6f, 3.0f},
                          {-2.6f, -3.0f}, {0.49999997f, 0.0f}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::Round(c.value), c.rounded);
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded));
    }
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(Mathf, SignClampAndInterpolation) {
    // Zero of either sign counts as positive, so Sign never returns 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal bounds would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The eased factor is 3 * 0.0625 - 2 * 0.015625 = 0.15625, which is then scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(Mathf, MoveTowards) {
    struct Case {
        float current, target, step, expected;
    };
    // A step never passes the target. A negative step moves away from it, so 5 heading for 1 by -2
    // gives 7, but a value already on its target stays there.
    const Case cases[] = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, -10.0f, 3.0f, -3.0f}, {0.0f, 2.0f, 5.0f, 2.0f},
        {1.0f, 4.0f, 3.0f, 4.0f},  {2.0f, 2.0f, -1.0f, 2.0f},   {1.0f, 5.0f, -2.0f, -1.0f},
        {5.0f, 1.0f, -2.0f, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target << " by " << c.step);
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.step), c.expected);
    }
}

TEST(Mathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 wraps to 180, and a half turn is reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720.0f, 90.0f), 90.0f);
    // The result is not wrapped back: 350 plus half of the 20 degree difference is 360. With t
    // clamped to 1 the next line gives 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 3.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the target is within reach the target itself is returned, so this gives 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    // The wave has a period of 6: 4 reflects to 6 - 4 = 2, and 7 repeats as 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, ApproximatelyScalesWithTheOperands) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: 0.5 is negligible beside a million, while next to 0
    // even 1e-30 counts as a difference.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, ScalarSmoothDampMatchesTheCriticallyDampedMotion) {
    float position = 0.0f;
    // SmoothDamp updates this through a reference, and it must be carried from call to call or the
    // motion would restart from rest each frame.
    float velocity = 0.0f;
    for (int i = 0; i < 30; ++i) {
        position = Mathf::SmoothDamp(position, 1.0f, velocity, 0.5f, Mathf::Infinity(), 1.0f / 60);
    }
    // Thirty frames make 0.5 s. With a smooth time of 0.5 the rate is 2 / 0.5 = 4, and the exact
    // motion gives 1 - (1 + 4 * 0.5) * exp(-2), about 0.594.
    EXPECT_NEAR(position, 0.594f, 0.01f);
    for (int i = 0; i < 600; ++i) {
        position = Mathf::SmoothDamp(position, 1.0f, velocity, 0.5f, Mathf::Infinity(), 1.0f / 60);
        // The value must approach the target without overshooting it in any frame.
        ASSERT_LE(position, 1.0f);
    }
    EXPECT_NEAR(position, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine

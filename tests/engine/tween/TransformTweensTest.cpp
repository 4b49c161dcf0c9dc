/*
 * Checks move, scale, rotate, punch and shake tweens on a real Transform, plus colour tweens that
 * work through a getter and a setter. The fixture owns the engine and one object, and Step ticks
 * in fixed amounts, so expected positions can be worked out by hand from the ease and the segment
 * times. Punch and shake are probed at the ends of their segments, where the offset is known.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TransformTweens.h"

namespace engine {
namespace {

// Compares per component, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweensTest : public ::testing::Test {
protected:
    void Step(int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(seconds);
        }
    }

    Engine engine;
    // Initialised after the engine member, because the scene object is created while an engine
    // exists; keep this order.
    Transform* transform = SceneObject::Create("Subject")->GetTransform();
};

TEST_F(TransformTweensTest, MoveAndScaleReachTheirEnds) {
    transform->SetPosition({1, 2, 3});
    DoMove(transform, {5, 2, 3}, 1.0f).SetEase(Ease::Linear);
    // Uses the default ease, so it is checked only at its end, at 0.5 s, where the ease no longer
    // matters.
    DoScale(transform, 2.0f, 0.5f);
    Step(2, 0.25);
    ExpectNear(transform->Position(), {3, 2, 3});
    ExpectNear(transform->LocalScale(), {2, 2, 2});
    Step(2, 0.25);
    ExpectNear(transform->Position(), {5, 2, 3});
}

// From 350 to 10 degrees the short way is +20, passing 0 half way, rather than -340.
TEST_F(TransformTweensTest, RotationTakesTheShortestWayOnEachAxis) {
    transform->SetEulerAngles({0, 350, 0});
    DoRotate(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2, 0.25);
    // Half way the angle may read as just above 0 or just below 360; DeltaAngle treats both as
    // near 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, transform->EulerAngles().y), 0.0f, 1e-3f);
    Step(2, 0.25);
    EXPECT_NEAR(transform->EulerAngles().y, 10.0f, 1e-3f);

    transform->SetLocalEulerAngles({0, -170, 0});
    // From -170 to 170 the short way is -20, so the half-way point is -180, which reads back as
    // 180.
    Tween local = DoLocalRotate(transform, {0, 170, 0}, 1.0f).SetEase(Ease::Linear);
    Step(2, 0.25);
    EXPECT_NEAR(transform->LocalEulerAngles().y, 180.0f, 1e-3f);
    Step(2, 0.25);
    EXPECT_NEAR(transform->LocalEulerAngles().y, 170.0f, 1e-3f);
}

// Vibrato 2 over 1.5 s: n = 3 segments of 0.25, 0.5 and 0.75 s. Strengths L, 2L/3, L/3.
TEST_F(TransformTweensTest, PunchFollowsItsSegmentsAndReturnsToTheStart) {
    struct Case {
        float elasticity;
        // In both cases the swing back is the smaller of the elasticity and the 2/3 strength of
        // the second segment: 1.0 gives 2/3, 0.5 gives 0.5.
        float secondOffset;  // times the punch
    };
    for (const Case c : {Case{1.0f, -2.0f / 3.0f}, Case{0.5f, -0.5f}}) {
        SCOPED_TRACE(c.elasticity);
        transform->SetLocalScale({1, 1, 1});
        const Vector3 punch(0.6f, 0.3f, 0.0f);
        Tween tween = DoPunchScale(transform, punch, 1.5f, 2, c.elasticity);
        Step(1, 0.25);
        ExpectNear(transform->LocalScale(), Vector3::One() + punch);
        // For x with elasticity 1 the segment runs from 1.6 to 0.6, and 0.75 of the way is 0.85.
        Step(1, 0.25);  // half way through the out-quad second segment
        ExpectNear(transform->LocalScale(),
                   Vector3::One() + punch + (punch * c.secondOffset - punch) * 0.75f);
        Step(1, 0.25);
        ExpectNear(transform->LocalScale(), Vector3::One() + punch * c.secondOffset);
        Step(3, 0.25);
        EXPECT_EQ(transform->LocalScale(), Vector3::One());
        EXPECT_FALSE(tween.IsActive());
    }

    transform->SetLocalPosition({2, 0, 0});
    DoPunchPosition(transform, {0, 1, 0}, 0.5f);
    Step(1, 0.1);
    EXPECT_NE(transform->LocalPosition(), Vector3(2, 0, 0));
    // Six steps of 0.1 s in total pass the 0.5 s duration, so the punch must have ended and
    // restored the position.
    Step(5, 0.1);
    EXPECT_EQ(transform->LocalPosition(), Vector3(2, 0, 0));
}

// Vibrato 4 over 1 s: n = 4. With fade out the segments last 0.1, 0.2, 0.3, 0.4 s and the
// magnitudes are s, 3s/4, s/2; without randomness each direction is the opposite of the last.
TEST_F(TransformTweensTest, ShakeTurnsFadesAndEndsAtItsStart) {
    const Vector3 start(1, 1, 1);
    transform->SetLocalPosition(start);
    // Strength 2 gives offsets of 2, 1.5 and 1 at 0.1, 0.3 and 0.6 s, then 0 at 1 s. The first
    // direction is not known in advance, so the later checks are relative to it.
    Tween tween = DoShakePosition(transform, 1.0f, 2.0f, 4, 0.0f);
    Step(1, 0.1);
    const Vector3 first = transform->LocalPosition() - start;
    EXPECT_NEAR(first.Magnitude(), 2.0f, 1e-4f);
    EXPECT_EQ(first.z, 0.0f);
    Step(2, 0.1);
    ExpectNear(transform->LocalPosition() - start, first * -0.75f);
    Step(3, 0.1);
    ExpectNear(transform->LocalPosition() - start, first * 0.5f);
    Step(4, 0.1);
    EXPECT_EQ(transform->LocalPosition(), start);
    EXPECT_FALSE(tween.IsActive());

    // A vector strength shakes each axis by its own amount; the fuller randomness leaves the
    // plane. Both end at the start.
    DoShakePosition(transform, 0.5f, Vector3(0, 1, 0), 10, 90.0f, false, false);
    // Strength is zero on x and z, so those axes must hold still even though the direction is
    // random.
    for (int i = 0; i < 5; ++i) {
        Step(1, 0.1);
        EXPECT_NEAR(transform->LocalPosition().x, start.x, 1e-5f);
        EXPECT_NEAR(transform->LocalPosition().z, start.z, 1e-5f);
    }
    ExpectNear(transform->LocalPosition(), start);
    DoShakePosition(transform, 0.5f, 1.0f, 10, 90.0f, false, true, ShakeRandomnessMode::Full);
    // Collected over the frames, since a random direction can lie close to the plane in a single
    // one.
    bool leftPlane = false;
    for (int i = 0; i < 5; ++i) {
        Step(1, 0.1);
        leftPlane = leftPlane || Mathf::Abs(transform->LocalPosition().z - start.z) > 0.01f;
    }
    EXPECT_TRUE(leftPlane);
    ExpectNear(transform->LocalPosition(), start);
}

// Destroying the object ends its running tween, so Kill finds nothing left to count. Starting a
// tween on the dead reference is allowed too; it is inactive after the next tick.
TEST_F(TransformTweensTest, ATweenOfADestroyedTransformStopsQuietly) {
    const Ref<Transform> ref = transform;
    Tween tween = DoMove(ref, {5, 0, 0}, 1.0f);
    Step(1, 0.25);
    Object::Destroy(transform->GetSceneObject());
    Step(2, 0.25);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::Kill(ref), 0);
    Tween missing = DoScale(ref, 2.0f, 1.0f);
    Step(1, 0.25);
    EXPECT_FALSE(missing.IsActive());
}

// The fade writes alpha alone, so a green value changed from outside at 0.5 s survives while alpha
// goes on to 0.25.
TEST_F(TransformTweensTest, FadeTweensOnlyTheAlpha) {
    Color color(1, 0, 0, 1);
    Tween fade = DoFade([&] { return color; }, [&](Color c) { color = c; }, nullptr, 0.0f, 1.0f)
                     .SetEase(Ease::Linear);
    Step(2, 0.25);
    color.g = 1.0f;  // something else changes another channel meanwhile
    Step(1, 0.25);
    EXPECT_EQ(color, Color(1, 1, 0, 0.25f));
    DoColor([&] { return color; }, [&](Color c) { color = c; }, nullptr, Color(0, 0, 1, 1), 0.25f);
    // Killed so that only the colour tween, which sets all four channels, writes alpha in the last
    // step.
    fade.Kill();
    Step(1, 0.25);
    EXPECT_EQ(color, Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace engine

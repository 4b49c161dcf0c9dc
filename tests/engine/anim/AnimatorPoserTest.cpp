/*
 * Checks two static functions of AnimatorPoser: MotionOf, which picks a motion from the name of a
 * state, and ActorMotion, whose matrix places an actor at a given point of that motion.
 */
#include "engine/anim/AnimatorPoser.h"

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(AnimatorPoser, StateNamesChooseTheirMotion) {
    using Motion = AnimatorPoser::Motion;
    // Some names hold two motion words and show which one wins: "DeadAttack" is a death and
    // "JumpAttack" a jump, not attacks.
    const std::pair<const char*, Motion> cases[] = {
        {"Idle", Motion::Idle},       {"Run", Motion::Move},          {"WalkForward", Motion::Move},
        {"Attack_2", Motion::Attack}, {"Slash", Motion::Attack},      {"Hurt", Motion::Hurt},
        {"TakeDamage", Motion::Hurt}, {"JumpToHero", Motion::Jump},   {"Leap", Motion::Jump},
        {"Dash", Motion::Dash},       {"KnockDown", Motion::Knock},   {"Death", Motion::Death},
        {"DeadAttack", Motion::Death}, {"JumpAttack", Motion::Jump}, {"Hit", Motion::Hurt},
    };
    for (const auto& [name, motion] : cases) {
        EXPECT_EQ(AnimatorPoser::MotionOf(name), motion) << name;
    }
}

TEST(AnimatorPoser, OneShotMotionsStartAndEndAtRestExceptDeath) {
    using Motion = AnimatorPoser::Motion;
    // A point well above the origin is used because a rotation about the origin would leave the
    // origin itself in place and go unnoticed.
    const Vector3 head(0, 1.8f, 0);
    for (const Motion motion : {Motion::Attack, Motion::Hurt, Motion::Jump, Motion::Knock}) {
        for (const float t : {0.0f, 1.0f}) {
            EXPECT_EQ(AnimatorPoser::ActorMotion(motion, t, 1.0f).MultiplyPoint3x4(head), head)
                << static_cast<int>(motion) << " at " << t;
        }
    }
    const Vector3 fallen = AnimatorPoser::ActorMotion(Motion::Death, 1.0f, 1.0f).MultiplyPoint3x4(head);
    EXPECT_LT(fallen.y, 0.2f) << "a dead actor lies on the ground";
}

}  // namespace
}  // namespace engine

// The hero's walk, its three ways of turning, the nearest-enemy test, the input tests and the
// animation nodes.
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/ActorAnimationNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroMovementNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToAimDirection.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToEnemyNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroRotateToMoveDirectionNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsEnemyNearbyNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroAimingNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroAttack.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SetAnimationIntParameterNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SetAnimationTriggerNode.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "NodeTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace CodeBase {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Fixture for walking, turning and animation. The turning nodes leave their result in two places,
// the hero's rotation and the animator's deviation parameters, and the two helpers read these
// back.
class HeroNodesTest : public NodeTest {
protected:
    float Yaw(int entity) { return TransformOf(entity).EulerAngles().y; }
    // The axis is "X" or "Y", and the joined name has to match a parameter of the test controller
    // in NodeTestWorld.cpp.
    float Deviation(int entity, const char* axis) {
        return AnimatorOf(entity).GetFloat(std::string("MovementDeviation") + axis);
    }

    std::shared_ptr<EnemyFormulas> enemies = std::make_shared<EnemyFormulas>(ecs);
};

TEST_F(HeroNodesTest, TheHeroWalksByItsCurrentSpeedWhateverTheDeflection) {
    // A full, a slight and a downward deflection. The conversion normalizes its result, so (0.3,
    // 0) and (1, 0) both become (1, 0, 0) and the step is 2.6 / 60 = 0.0433 in each case.
    for (const Vector2 stick : {Vector2(1, 0), Vector2(0.3f, 0), Vector2(0, -1)}) {
        const int hero = Hero({5, 0, 5});
        auto move = Node<HeroMovementNode>();
        move->Construct(Pack(hero), ecs, input, inputFormulas);
        input->Move.IsMove.SetValue(true);
        // The stick travels in x and y, while the walk happens in x and z; the last check of the
        // loop compares the two after this swap.
        input->Move.MoveInput = Vector3(stick.x, stick.y, 0);
        Frame();
        EXPECT_EQ(move->Update(), Status::Success);
        const Vector3 moved = TransformOf(hero).Position() - Vector3(5, 0, 5);
        EXPECT_NEAR(moved.Magnitude(), 2.6f / 60.0f, 1e-5f) << stick.x << ", " << stick.y;
        EXPECT_EQ(moved.Normalized(), Vector3(stick.x, 0, stick.y).Normalized());
    }
}

TEST_F(HeroNodesTest, AReleasedMoveJoystickStopsTheWalkAndTheTurn) {
    const int hero = Hero();
    auto move = Node<HeroMovementNode>();
    move->Construct(Pack(hero), ecs, input, inputFormulas);
    auto turn = Node<HeroRotateToMoveDirectionNode>();
    turn->Construct(Pack(hero), input, inputFormulas, ecs);
    // The direction stays set although the joystick is released. IsMove alone has to stop both
    // nodes, as MoveInput keeps the last direction.
    input->Move.MoveInput = Vector3(1, 0, 0);
    input->Move.IsMove.SetValue(false);
    Frame();
    EXPECT_EQ(move->Update(), Status::Failure);
    EXPECT_EQ(turn->Update(), Status::Failure);
    EXPECT_EQ(TransformOf(hero).Position(), Vector3::Zero());

    input->Move.IsMove.SetValue(true);
    EXPECT_EQ(turn->Update(), Status::Success);
    // The factor is 15 / 60 = 0.25, a quarter of the way from 0 to 90 degrees in one update.
    const Quaternion expected =
        Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 15.0f / 60.0f);
    EXPECT_EQ(TransformOf(hero).Rotation(), expected) << "eased by 15 x frame time";
    // The deviation goes to straight ahead (0, 1) in a single update, even though the body has
    // turned only part of the way.
    EXPECT_FLOAT_EQ(Deviation(hero, "X"), 0.0f);
    EXPECT_FLOAT_EQ(Deviation(hero, "Y"), 1.0f);

    // A gone hero gives Success here, while a released joystick gives Failure, so the result alone
    // does not tell whether a turn took place.
    auto orphan = Node<HeroRotateToMoveDirectionNode>();
    orphan->Construct(GoneEntity(), input, inputFormulas, ecs);
    EXPECT_EQ(orphan->Update(), Status::Success) << "a gone owner changes nothing";
}

TEST_F(HeroNodesTest, TheHeroSnapsToTheAttackAimThenTheStrafeAimThenTheCameraDiagonal) {
    struct Case {
        Vector2 attack;
        Vector2 strafe;
        float yaw;
    };
    // Yaw is measured from +z towards +x: (1, 0) gives 90, (0, -1) gives 180 and (-1, 0) gives
    // 270, not -90. The second case sets both aims, so its 90 shows that the attack aim comes
    // first.
    for (const Case& c : {Case{{}, {}, 45.0f}, Case{{1, 0}, {0, -1}, 90.0f},
                          Case{{}, {0, -1}, 180.0f}, Case{{-1, 0}, {}, 270.0f}}) {
        // A new hero and node for each case, since the snap of the previous case would otherwise
        // be the starting rotation. All four input values are rewritten below, so no aim carries
        // over either.
        const int hero = Hero();
        auto aim = Node<HeroRotateToAimDirection>();
        aim->Construct(Pack(hero), ecs, input, inputFormulas);
        input->Attack.CurrentAimDirection.SetValue(c.attack);
        input->Attack.IsAiming.SetValue(!c.attack.IsZero());
        input->Strafe.AimDirection.SetValue(c.strafe);
        input->Strafe.IsAiming.SetValue(!c.strafe.IsZero());
        Frame();
        EXPECT_EQ(aim->Update(), Status::Success);
        // Reached after a single update: this turn is a snap, unlike the eased turns towards the
        // move direction and the enemy.
        EXPECT_NEAR(Yaw(hero), c.yaw, 1e-3f);
    }
}

TEST_F(HeroNodesTest, AimingEasesTheDeviationTowardTheLastMoveInRelativeToTheFacing) {
    const int hero = Hero();
    auto aim = Node<HeroRotateToAimDirection>();
    aim->Construct(Pack(hero), ecs, input, inputFormulas);
    input->Move.MoveInput = Vector3(0, 1, 0);  // walked along +z, now standing
    input->Attack.CurrentAimDirection.SetValue({1, 0});
    input->Attack.IsAiming.SetValue(true);

    Frame();
    aim->Update();  // deviation first (facing +z: straight ahead), then the snap to +x
    EXPECT_NEAR(Deviation(hero, "X"), 0.0f, 1e-5f);
    // One step is 5 / 60 = 0.083 from 0 towards 1.
    EXPECT_NEAR(Deviation(hero, "Y"), 5.0f / 60.0f, 1e-5f);
    // The step has a constant size, so the way from ahead to the left takes about 13 of these 30
    // frames. Closing a twelfth of the gap each frame instead would still leave about 0.07, far
    // outside the tolerance.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        aim->Update();
    }
    // Facing +x, the move direction +z lies to the hero's left.
    EXPECT_NEAR(Deviation(hero, "X"), -1.0f, 1e-4f);
    EXPECT_NEAR(Deviation(hero, "Y"), 0.0f, 1e-4f);
}

TEST_F(HeroNodesTest, TurningToTheNearestEnemyNeedsOneAwayFromTheOrigin) {
    const int hero = Hero({0, 0, -3});
    auto turn = Node<HeroRotateToEnemyNode>();
    turn->Construct(Pack(hero), ecs, inputFormulas, input, enemies, inputFormulas);
    Frame();
    EXPECT_EQ(turn->Update(), Status::Failure) << "no enemy";
    // The hero stands 3 units away, so the failure does not come from the hero being on the same
    // spot. A nearest position of zero is read as no enemy found.
    Enemy({});
    EXPECT_EQ(turn->Update(), Status::Failure) << "an enemy at the origin counts as none";

    // Its distance is the root of 4 + 1, about 2.24, against 3 for the enemy at the origin, so the
    // nearest position is no longer zero.
    Enemy({2, 1, -3});  // nearer than the one at the origin, and higher: only the yaw follows
    input->Move.MoveInput = Vector3(0, 1, 0);
    EXPECT_EQ(turn->Update(), Status::Success);
    // The enemy lies along +x from the hero, hence the target of 90 degrees; the factor is 10 /
    // 60, a sixth of the way.
    const Quaternion expected =
        Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 10.0f / 60.0f);
    EXPECT_EQ(TransformOf(hero).Rotation(), expected);
    // The point is the hero's position plus the move direction, (0, 0, -3) + (0, 0, 1). It is
    // converted with the rotation after the update, so the node must turn first and set the
    // deviation afterwards, the reverse of the aiming node's order.
    const Vector3 local = TransformOf(hero).InverseTransformPoint(Vector3(0, 0, -2));
    EXPECT_FLOAT_EQ(Deviation(hero, "X"), local.x) << "set directly, not eased";
    EXPECT_FLOAT_EQ(Deviation(hero, "Y"), local.z);
}

TEST_F(HeroNodesTest, AnEnemyIsNearbyAtTheDistanceAndOnlyTheNearestCounts) {
    struct Case {
        float distance;
        Status expected;
    };
    // The two distances enclose the limit: 2.0 itself still counts as near, 2.0001 does not. The
    // second enemy is half a unit farther in both cases.
    for (const Case& c : {Case{2.0f, Status::Success}, Case{2.0001f, Status::Failure}}) {
        // Removes the actors of the previous case, whose enemy at 2.0 would make the second case
        // succeed. The formulas are then made anew before a node receives them.
        ecs->ReplaceWorld();
        enemies = std::make_shared<EnemyFormulas>(ecs);
        const int hero = Hero({1, 0, 1});
        Enemy({1 + c.distance, 0, 1});
        Enemy({1, 0, 1 + c.distance + 0.5f});
        auto nearby = Node<IsEnemyNearbyNode>({{"_distance", 2.0}});
        nearby->Construct(Pack(hero), ecs, enemies);
        EXPECT_EQ(nearby->Update(), c.expected) << c.distance;
    }
    // With a reach of 100 the failure can only come from there being no enemy at all.
    auto lonely = Node<IsEnemyNearbyNode>({{"_distance", 100.0}});
    ecs->ReplaceWorld();
    enemies = std::make_shared<EnemyFormulas>(ecs);
    lonely->Construct(Pack(Hero()), ecs, enemies);
    EXPECT_EQ(lonely->Update(), Status::Failure);
}

TEST_F(HeroNodesTest, InputTestsReadTheModules) {
    auto aiming = Node<IsHeroAimingNode>();
    aiming->Construct(input);
    auto attack = Node<IsHeroAttack>();
    attack->Construct(input);
    EXPECT_EQ(aiming->Update(), Status::Failure);
    EXPECT_EQ(attack->Update(), Status::Failure);
    // Only the strafe aim is set; the attack aim stays off. Either module's aim is thus enough for
    // the aiming test.
    input->Strafe.IsAiming.SetValue(true);
    input->Attack.IsAttack.SetValue(true);
    EXPECT_EQ(aiming->Update(), Status::Success);
    EXPECT_EQ(attack->Update(), Status::Success);
}

TEST_F(HeroNodesTest, AnAnimationStateIsPlayedOncePerRun) {
    const int hero = Hero();
    engine::Animator& animator = AnimatorOf(hero);
    auto run = Node<ActorAnimationNode>({{"_animationName", "Run"}});
    run->Construct(Pack(hero), ecs);
    // Reads the state afresh on each call, since the loop changes it between the checks.
    const auto state = [&] { return animator.GetCurrentAnimatorStateInfo(0); };

    // Stops at 9 so that the first Frame() of the loop reaches 10 and the loop variable equals the
    // engine's frame count.
    while (engine::Time::FrameCount() < 9) {
        Frame();
    }
    for (int frame = 10; frame <= 20; ++frame) {
        Frame();
        ASSERT_EQ(engine::Time::FrameCount(), frame);
        // Updated in frames 10, 11 and 12, then not before 20. The gap ends the run, so "Run" has
        // to be played in 10 and again in 20, but not in 11 or 12.
        if (frame <= 12 || frame == 20) {
            EXPECT_EQ(run->Update(), Status::Success);
        }
        if (frame == 10 || frame == 20) {
            EXPECT_TRUE(state().IsName("Run")) << "played in frame " << frame;
        }
        // Moves the animator away from "Run" after each frame's check. If "Run" is seen later, the
        // node must have played it in that very frame.
        animator.Play("Idle");  // whatever happens in between
        if (frame == 11 || frame == 12) {
            EXPECT_TRUE(state().IsName("Idle")) << "not played again in frame " << frame;
        }
    }

    auto orphan = Node<ActorAnimationNode>({{"_animationName", "Run"}});
    orphan->Construct(GoneEntity(), ecs);
    Frame();
    EXPECT_EQ(orphan->Update(), Status::Failure);
    Frame();
    EXPECT_EQ(orphan->Update(), Status::Failure) << "tries again at the next tick";
}

TEST_F(HeroNodesTest, ParameterNodesSetOncePerRunAndAlwaysSucceed) {
    const int hero = Hero();
    engine::Animator& animator = AnimatorOf(hero);
    auto combo =
        Node<SetAnimationIntParameterNode>({{"_parameterName", "Combo"}, {"_parameterValue", 2}});
    combo->Construct(Pack(hero), ecs);
    auto trigger = Node<SetAnimationTriggerNode>({{"_triggerName", "Attack"}});
    trigger->Construct(Pack(hero), ecs);

    Frame();
    EXPECT_EQ(combo->Update(), Status::Success);
    EXPECT_EQ(trigger->Update(), Status::Success);
    EXPECT_EQ(animator.GetInteger("Combo"), 2);
    EXPECT_TRUE(animator.GetBool("Attack"));
    // Both values are put back by hand, so a second setting within the run would be visible in the
    // checks below.
    animator.SetInteger("Combo", 0);
    animator.ResetTrigger("Attack");
    Frame();
    combo->Update();
    trigger->Update();
    EXPECT_EQ(animator.GetInteger("Combo"), 0) << "the same run";
    EXPECT_FALSE(animator.GetBool("Attack"));

    // Setting a parameter on a gone hero still succeeds, whereas playing a state on one fails.
    auto orphan = Node<SetAnimationTriggerNode>({{"_triggerName", "Attack"}});
    orphan->Construct(GoneEntity(), ecs);
    EXPECT_EQ(orphan->Update(), Status::Success);
}

}  // namespace
}  // namespace CodeBase

// The enemies' strike, distance, health and hit tests, turning, chase and the two-step leap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/LeapAttackParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyDealDamageNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyIsCloseToHeroNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLeapAttackEffectNotificationNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLeapToHeroNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyLookToHeroNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyMovementNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/IsActorDeadNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/IsHeroNearbyNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/IsHit.h"
#include "NodeTestWorld.h"
#include "engine/scene/Transform.h"

namespace CodeBase {
namespace {

using engine::Vector3;

// Ticks single enemy nodes by hand, with no tree around them. A test places a hero and an enemy,
// builds a node from its serialized fields, gives it the packed enemy through Construct and calls
// Update itself. Frame() moves game time on between ticks, and whether a frame passes with or
// without an Update decides where a node's run begins. Results are read back from what the nodes
// leave behind: damage events, the leap direction, transforms and recorded warnings. The tests
// delete damage events themselves, so that a second strike would show up as a new event.
class EnemyNodesTest : public NodeTest {};

TEST_F(EnemyNodesTest, AMeleeStrikeHitsOncePerRunAndWaitsForAPendingDamageEvent) {
    const int hero = Hero();
    const int enemy = Enemy({0, 0, 1});
    auto strike = Node<EnemyDealDamageNode>({{"_damage", 2}});
    strike->Construct(Pack(enemy), ecs);

    int events = 0;
    // The node is ticked in each of the three frames, so they form one run: one tick strikes and
    // the other two merely succeed.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(strike->Update(), Status::Success);
        if (Has<TakeDamageEvent>(hero)) {
            EXPECT_EQ(Get<TakeDamageEvent>(hero).Damage, 2);
            ++events;
            // Left in place, the event would be seen again in the later frames and one strike
            // would count as several.
            ecs->GetPool<TakeDamageEvent>()->Del(hero);  // the damage calculation
        }
    }
    EXPECT_EQ(events, 1);

    Frame();  // not ticked: the next tick starts a new run
    // The first tick of the new run meets this event and must leave it at 5, neither replacing it
    // with 2 nor adding up to 7.
    Add<TakeDamageEvent>(hero).Damage = 5;
    Frame();
    strike->Update();
    EXPECT_EQ(Get<TakeDamageEvent>(hero).Damage, 5) << "never stacked on a pending event";
    ecs->GetPool<TakeDamageEvent>()->Del(hero);
    Frame();
    strike->Update();
    EXPECT_EQ(Get<TakeDamageEvent>(hero).Damage, 2) << "the postponed strike lands in the same run";

    ecs->DelEntity(hero);
    // Two frames with no tick between them start a new run, in which a strike is owed again and a
    // hero is needed.
    Frame();
    Frame();
    EXPECT_EQ(strike->Update(), Status::Failure) << "no hero";
}

// The node name picks the branch in the test body: any name but EnemyIsCloseToHeroNode builds an
// IsHeroNearbyNode, so a further node needs a branch of its own.
struct DistanceCase {
    const char* node;
    float heroDistance;
    Status expected;
};

class EnemyDistanceTest : public EnemyNodesTest,
                          public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(EnemyDistanceTest, CloseIsStrictNearbyIsInclusive) {
    const DistanceCase& c = GetParam();
    // The enemy stands at the origin and the hero on the z axis, so heroDistance is exactly the
    // distance between them.
    Hero({0, 0, c.heroDistance});
    const int enemy = Enemy({});
    if (std::string(c.node) == "EnemyIsCloseToHeroNode") {
        // No field is set: the limit of 1.5 belongs to the node itself, while the other node takes
        // its 2.0 from _distance.
        auto node = Node<EnemyIsCloseToHeroNode>();
        node->Construct(Pack(enemy), ecs);
        EXPECT_EQ(node->Update(), c.expected);
    } else {
        auto node = Node<IsHeroNearbyNode>({{"_distance", 2.0}});
        node->Construct(Pack(enemy), ecs);
        EXPECT_EQ(node->Update(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, EnemyDistanceTest,
    ::testing::Values(DistanceCase{"EnemyIsCloseToHeroNode", 1.5f, Status::Failure},
                      DistanceCase{"EnemyIsCloseToHeroNode", 1.49f, Status::Success},
                      DistanceCase{"IsHeroNearbyNode", 2.0f, Status::Success},
                      DistanceCase{"IsHeroNearbyNode", 2.01f, Status::Failure}));

TEST_F(EnemyNodesTest, IsHitSucceedsOnSelectedDropsOfHealth) {
    // health[i] is set just before tick i and expected[i] is that tick's result, so both lists
    // need the same length, and health at least one entry.
    struct Case {
        int count;
        std::vector<int> health;
        std::vector<Status> expected;
    };
    // A count of 1 or 2 succeeds on every drop, a larger one on every (count - 1)th. With 4, the
    // health 9 8 7 6 5 4 3 succeeds at 6 and at 3, the third and sixth drops. A drop is measured
    // from the previous tick: in 5 6 5 3 the rise to 6 is no hit, but the return to 5 is one.
    const std::vector<Case> cases = {
        {3, {5, 4, 3, 2}, {Status::Failure, Status::Failure, Status::Success, Status::Failure}},
        {1, {5, 4, 4, 2}, {Status::Failure, Status::Success, Status::Failure, Status::Success}},
        {2, {5, 6, 5, 3}, {Status::Failure, Status::Failure, Status::Success, Status::Success}},
        {4,
         {9, 8, 7, 6, 5, 4, 3},
         {Status::Failure, Status::Failure, Status::Failure, Status::Success, Status::Failure,
          Status::Failure, Status::Success}},
    };
    for (const Case& c : cases) {
        // A new enemy and node for each case, so that no count of drops carries over.
        const int enemy = Enemy({}, c.health[0]);
        auto hit = Node<IsHit>({{"_count", c.count}});
        hit->Construct(Pack(enemy), ecs);
        for (std::size_t i = 0; i < c.health.size(); ++i) {
            Get<HealthParameters>(enemy).CurrentHealth = c.health[i];
            EXPECT_EQ(hit->Update(), c.expected[i]) << "count " << c.count << ", tick " << i;
        }
    }
}

TEST_F(EnemyNodesTest, DeathIsHealthBelowOneOfALiveOwner) {
    const int enemy = Enemy({}, 1);
    auto dead = Node<IsActorDeadNode>();
    dead->Construct(Pack(enemy), ecs);
    EXPECT_EQ(dead->Update(), Status::Failure);
    Get<HealthParameters>(enemy).CurrentHealth = 0;
    EXPECT_EQ(dead->Update(), Status::Success);
    // The health is still 0 here, so the Failure comes from the missing entity and not from its
    // health.
    ecs->DelEntity(enemy);
    EXPECT_EQ(dead->Update(), Status::Failure) << "a deleted owner is not dead";
}

TEST_F(EnemyNodesTest, TheEnemyTurnsUprightAndChasesByItsOwnSpeed) {
    // Equal x and z offsets make the yaw 45 degrees, and the height of 2 must not pitch the enemy
    // upward.
    const int hero = Hero({3, 2, 3});
    const int enemy = Enemy({});
    TransformOf(enemy).SetEulerAngles({20, 0, 10});
    auto look = Node<EnemyLookToHeroNode>();
    look->Construct(Pack(enemy), ecs);
    EXPECT_EQ(look->Update(), Status::Success);
    const Vector3 euler = TransformOf(enemy).EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);

    TransformOf(hero).SetPosition({0, 0, 10});
    // At this speed the step of 0.25 s would be 25 units; the node's own 1.2 gives the expected
    // 0.3.
    Get<MovementSpeedParameters>(enemy).CurrentSpeed = 100.0f;  // not read
    auto chase = Node<EnemyMovementNode>({{"_speed", 1.2}});
    chase->Construct(Pack(enemy), ecs);
    Frame(0.25);
    EXPECT_EQ(chase->Update(), Status::Success);
    EXPECT_EQ(TransformOf(enemy).Position(), Vector3(0, 0, 0.3f));

    // No frame has passed, so the step is again 0.3, but the hero is just 0.2 ahead. An unlimited
    // step would end at 0.6, beyond the hero.
    TransformOf(hero).SetPosition({0, 0, 0.5f});
    chase->Update();
    EXPECT_EQ(TransformOf(enemy).Position(), Vector3(0, 0, 0.5f)) << "lands on the hero";

    ecs->DelEntity(hero);
    EXPECT_EQ(chase->Update(), Status::Failure);
    EXPECT_EQ(look->Update(), Status::Failure);
}

TEST_F(EnemyNodesTest, TheLeapWarningStoresAFlatDirectionTowardTheHero) {
    auto warnings = std::make_shared<TestLeapWarnings>();
    const int hero = Hero({0, 0, 4});
    const int enemy = Enemy({});
    auto aim = Node<EnemyLeapAttackEffectNotificationNode>({{"_lifeTime", 0.8}});
    aim->Construct(Pack(enemy), ecs, warnings);

    EXPECT_EQ(aim->Update(), Status::Success);
    EXPECT_EQ(Get<LeapAttackParameters>(enemy).Direction, Vector3(0, 0, 1));
    ASSERT_EQ(warnings->Calls.size(), 1u);
    EXPECT_EQ(warnings->Calls[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(warnings->Calls[0].rotation * Vector3::Forward(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(warnings->Calls[0].lifeTime, 0.8f);

    TransformOf(hero).SetPosition({3, 4, 0});  // higher: the flat direction is shorter than 1
    aim->Update();
    // The offset (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); its height is dropped after
    // that. Flattening first would give (1, 0, 0).
    EXPECT_EQ(Get<LeapAttackParameters>(enemy).Direction, Vector3(0.6f, 0, 0));

    // With the hero on the enemy's own spot there is no direction: zero is stored, the rotation is
    // the identity, and the warning is still shown.
    TransformOf(hero).SetPosition({});
    aim->Update();
    EXPECT_EQ(Get<LeapAttackParameters>(enemy).Direction, Vector3::Zero());
    EXPECT_EQ(warnings->Calls.back().rotation, engine::Quaternion::Identity());

    ecs->DelEntity(hero);
    EXPECT_EQ(aim->Update(), Status::Failure);
    EXPECT_EQ(warnings->Calls.size(), 3u);
}

TEST_F(EnemyNodesTest, TheLeapRunsForItsDurationAlongTheStoredDirectionAndHitsOnce) {
    const int hero = Hero({0, 0, 2});
    const int enemy = Enemy({});
    // The leap does not aim: it follows the direction stored beforehand, here written by the test
    // in place of the warning node.
    Add<LeapAttackParameters>(enemy).Direction = {0, 0, 1};
    auto leap = Node<EnemyLeapToHeroNode>({{"_distance", 5.0}, {"_duration", 0.5}});
    leap->Construct(Pack(enemy), ecs);

    int running = 0;
    int hits = 0;
    Status status = Status::Running;
    // The bound of 100 ends the loop if the leap never finishes, so the test fails instead of
    // hanging.
    while (status == Status::Running && running < 100) {
        Frame();
        status = leap->Update();
        running += status == Status::Running ? 1 : 0;
        if (Has<TakeDamageEvent>(hero)) {
            EXPECT_EQ(Get<TakeDamageEvent>(hero).Damage, 1);
            ++hits;
            ecs->GetPool<TakeDamageEvent>()->Del(hero);
        }
    }
    EXPECT_EQ(status, Status::Success);
    EXPECT_EQ(running, 30) << "the ticks within 0.5 s of game time";
    EXPECT_EQ(hits, 1) << "the enemy passes the hero in many frames but strikes once";
    // The leap covers less than its _distance of 5, yet ends beyond the hero at z = 2, so its path
    // does cross the hero.
    EXPECT_NEAR(TransformOf(enemy).Position().z, 3.0f, 0.1f) << "about three fifths of the way";
    EXPECT_NEAR(TransformOf(enemy).Position().x, 0.0f, 1e-4f);

    // The direction is still stored, so it is the zero duration that keeps the enemy in place. The
    // exact comparison would also catch a position spoilt by dividing by zero.
    auto instant = Node<EnemyLeapToHeroNode>({{"_distance", 5.0}, {"_duration", 0.0}});
    instant->Construct(Pack(enemy), ecs);
    const Vector3 before = TransformOf(enemy).Position();
    EXPECT_EQ(instant->Update(), Status::Success);
    EXPECT_EQ(TransformOf(enemy).Position(), before);
}

}  // namespace
}  // namespace CodeBase

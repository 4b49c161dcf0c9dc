// The attack buffer, the strike, the charges, the dash and knock-down, the strafe and the slash.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/HeroNextAttackEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/AddAttackSeriesNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HaveAttackSeriesValueNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HaveStamina.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroAttackNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroDashNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroKnockDownNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroNextAttackRegistrationNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/HeroStrafeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroNextAimingAttackNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/IsHeroNextAttackNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SpawnHeroSlashEffectNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Heroes/SubtractStaminaNode.h"
#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"
#include "NodeTestWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {
namespace {

using engine::Vector2;
using engine::Vector3;

// The tests below build a node by hand, set the shared input or the entity records directly, and
// tick the node. A node that keeps state for a run is driven by pairs of Frame() and Update():
// updates in consecutive frames belong to one run, and a frame without an update ends it.
class HeroCombatNodesTest : public NodeTest {
protected:
    // IsAiming follows from the aim itself, so Release({}) stands for an attack request without a
    // direction. IsAttack stays raised until Idle() is called, as it does while a release is still
    // being seen.
    void Release(Vector2 aim) {
        input->Attack.IsAttack.SetValue(true);
        input->Attack.CurrentAimDirection.SetValue(aim);
        input->Attack.IsAiming.SetValue(!aim.IsZero());
    }
    void Idle() {
        input->Attack.IsAttack.SetValue(false);
        input->Attack.CurrentAimDirection.SetValue({});
        input->Attack.IsAiming.SetValue(false);
    }
    // Builds the node without ticking it, so a test decides in which frame its first run begins.
    std::shared_ptr<HeroNextAttackRegistrationNode> Registration(int hero) {
        auto node = Node<HeroNextAttackRegistrationNode>();
        node->Construct(Pack(hero), ecs, input);
        return node;
    }
    // Reads the direction out of the hero's record, so the event has to be in place when this is
    // called.
    Vector3 Buffered(int hero) { return Get<HeroNextAttackEvent>(hero).AttackDirection; }

    // Base members are initialised before those of the derived class, so ecs already exists when
    // the formulas are built from it.
    std::shared_ptr<EnemyFormulas> enemies = std::make_shared<EnemyFormulas>(ecs);
};

TEST_F(HeroCombatNodesTest, AReleaseIsBufferedOnceAndTakenByTheTestNodes) {
    const int hero = Hero();
    auto registration = Registration(hero);
    auto aimed = Node<IsHeroNextAimingAttackNode>();
    aimed->Construct(Pack(hero), ecs);
    auto any = Node<IsHeroNextAttackNode>();
    any->Construct(Pack(hero), ecs);
    // The frame comes before the update, so two ticks never share a frame. The node reports
    // Success whether or not it buffered something.
    auto tick = [&] {
        Frame();
        EXPECT_EQ(registration->Update(), Status::Success);
    };
    // A new release: one tick that sees IsAttack false, then one that sees it raised.
    auto release = [&](Vector2 aim) {
        Idle();
        tick();
        Release(aim);
        tick();
    };

    // The first tick sees the request down, which lets the first release below count as a rise.
    tick();
    EXPECT_EQ(any->Update(), Status::Failure);
    release({0, 1});
    ASSERT_TRUE(Has<HeroNextAttackEvent>(hero));
    // The buffer holds the stick value as it is, with z at 0: (0, 1) becomes (0, 1, 0), not the
    // ground direction (0, 0, 1).
    EXPECT_EQ(Buffered(hero), Vector3(0, 1, 0));
    // Success of a test node also consumes the request, which is why the event is gone on the next
    // line.
    EXPECT_EQ(aimed->Update(), Status::Success);
    EXPECT_FALSE(Has<HeroNextAttackEvent>(hero));
    // IsAttack is still true from the release above. Since the buffer fills on a rise and not on
    // the level, three more ticks add nothing.
    for (int frame = 0; frame < 3; ++frame) {
        tick();
        EXPECT_FALSE(Has<HeroNextAttackEvent>(hero)) << "a release still seen is taken once";
    }

    release({0, 1});
    release({});
    EXPECT_EQ(Buffered(hero), Vector3(0, 1, 0)) << "an unaimed request keeps the aimed one";
    // This node accepts an aimed request as well as an unaimed one, and it empties the buffer for
    // the next part.
    EXPECT_EQ(any->Update(), Status::Success);

    release({});
    EXPECT_EQ(aimed->Update(), Status::Failure);
    EXPECT_TRUE(Has<HeroNextAttackEvent>(hero)) << "left for the other test node";
    // The unaimed event left by the failed test is still buffered here, so this release meets an
    // occupied buffer and has to overwrite it.
    release({1, 0});
    EXPECT_EQ(Buffered(hero), Vector3(1, 0, 0)) << "an aimed request replaces an unaimed one";
    EXPECT_EQ(any->Update(), Status::Success);

    // The nodes hold a packed handle, so after the deletion they find no hero and fail instead of
    // reading its records.
    ecs->DelEntity(hero);
    EXPECT_EQ(aimed->Update(), Status::Failure);
    EXPECT_EQ(any->Update(), Status::Failure);
}

TEST_F(HeroCombatNodesTest, ARequestRaisedBeforeTheRunIsIgnoredUntilItFalls) {
    const int hero = Hero();
    auto registration = Registration(hero);
    // The request is up before the node's first tick. Later ticks of the same run see no change in
    // it, so none of the three may buffer it.
    Release({1, 0});
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        registration->Update();
    }
    EXPECT_FALSE(Has<HeroNextAttackEvent>(hero));
    // A tick has to see the request down before a new rise can count, hence the update between
    // Idle() and the second Release().
    Idle();
    Frame();
    registration->Update();
    Release({1, 0});
    Frame();
    registration->Update();
    EXPECT_TRUE(Has<HeroNextAttackEvent>(hero));

    // Clears the buffer so that the last check can be failed just by a newly written event. The
    // input stays raised from the release above.
    ecs->GetPool<HeroNextAttackEvent>()->Del(hero);
    Frame();  // not ticked: the next tick starts a new run while the request is raised
    Frame();
    registration->Update();
    EXPECT_FALSE(Has<HeroNextAttackEvent>(hero));
}

// Distances from the hero at the origin are 1.0, 1.2 and exactly 1.6. The struck enemies are
// remembered for one run, and the choice falls on the nearest one.
TEST_F(HeroCombatNodesTest, AStrikeHitsTheNearestEnemyInReachOncePerRun) {
    const int hero = Hero();
    const int nearer = Enemy({1.0f, 0, 0});
    const int farther = Enemy({0, 0, 1.2f});
    const int outOfReach = Enemy({-1.6f, 0, 0});
    auto strike = Node<HeroAttackNode>();
    strike->Construct(ecs, Pack(hero), enemies);
    // Tells whether the enemy was hit and removes the event at the same time. Without the removal
    // an old hit would be reported again, and the pending event would also hold back a further
    // strike.
    const auto damaged = [&](int enemy) {
        const bool has = Has<TakeDamageEvent>(enemy);
        if (has) {
            EXPECT_EQ(Get<TakeDamageEvent>(enemy).Damage, 1);
            ecs->GetPool<TakeDamageEvent>()->Del(enemy);  // the damage calculation
        }
        return has;
    };

    Frame();
    EXPECT_EQ(strike->Update(), Status::Success);
    EXPECT_TRUE(damaged(nearer));
    // These ticks continue the run. The strike does not move on to the farther enemy while the
    // nearer one, already struck, still stands in reach.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(strike->Update(), Status::Success);
        EXPECT_FALSE(damaged(nearer) || damaged(farther)) << "the nearest was struck already";
    }
    // With the struck enemy gone the farther one becomes the nearest, so the same run can hit a
    // second enemy.
    ecs->DelEntity(nearer);
    Frame();
    strike->Update();
    EXPECT_TRUE(damaged(farther));
    EXPECT_FALSE(damaged(outOfReach)) << "the reach is strictly less than 1.6";

    Frame();  // not ticked: a new run strikes again
    Frame();
    // The value 3 differs from the strike's own 1, so an overwritten or increased event would
    // show.
    Add<TakeDamageEvent>(farther).Damage = 3;
    strike->Update();
    EXPECT_EQ(Get<TakeDamageEvent>(farther).Damage, 3) << "a pending event is left alone";
    ecs->GetPool<TakeDamageEvent>()->Del(farther);
    // Still the run of the update above. A hit here proves that an enemy skipped for its pending
    // event was not put on the list of struck ones.
    Frame();
    strike->Update();
    EXPECT_TRUE(damaged(farther)) << "and the enemy was not counted as struck";

    ecs->DelEntity(hero);
    EXPECT_EQ(strike->Update(), Status::Failure);
}

// The nodes that spend and count raise events and leave the parameters alone, so the test changes
// CurrentCharges and AttackCount itself. The checking nodes read those parameters.
TEST_F(HeroCombatNodesTest, ChargesAndTheSeriesAreSpentThroughEvents) {
    const int hero = Hero();
    auto has = Node<HaveStamina>();
    has->Construct(Pack(hero), ecs);
    auto spend = Node<SubtractStaminaNode>();
    spend->Construct(ecs, Pack(hero));
    auto count = Node<AddAttackSeriesNode>();
    count->Construct(ecs, Pack(hero), enemies);
    // The hero starts with an attack count of 0, so a node set to 1 fails until the count is
    // changed below.
    auto second = Node<HaveAttackSeriesValueNode>({{"_value", 1}});
    second->Construct(Pack(hero), ecs);

    EXPECT_EQ(has->Update(), Status::Success);
    Get<KnifeItemParameters>(hero).CurrentCharges = 0;
    EXPECT_EQ(has->Update(), Status::Failure);
    EXPECT_EQ(spend->Update(), Status::Success);
    EXPECT_EQ(Get<SubtractStaminaEvent>(hero).Value, 1) << "spent even at 0 charges";
    // A value other than the node's own 1 shows whether the second update rewrites the event or
    // adds to it.
    Get<SubtractStaminaEvent>(hero).Value = 4;
    spend->Update();
    EXPECT_EQ(Get<SubtractStaminaEvent>(hero).Value, 4) << "a present event is left unchanged";

    EXPECT_EQ(second->Update(), Status::Failure);
    EXPECT_EQ(count->Update(), Status::Success);
    EXPECT_TRUE(Has<AttackSeriesEvent>(hero));
    Get<AttackSeriesParameters>(hero).AttackCount = 1;
    EXPECT_EQ(second->Update(), Status::Success);

    // For a gone hero the two checks fail, while the two nodes that raise events still report
    // Success.
    ecs->DelEntity(hero);
    EXPECT_EQ(has->Update(), Status::Failure);
    EXPECT_EQ(second->Update(), Status::Failure);
    EXPECT_EQ(spend->Update(), Status::Success);
    EXPECT_EQ(count->Update(), Status::Success);
}

// At 60 frames per second 0.3 seconds are 18 frames. The hero covers about 1.19 of the 2.0 set as
// distance, a share of roughly 0.6.
TEST_F(HeroCombatNodesTest, ADashCoversAboutThreeFifthsOfItsDistanceInItsDuration) {
    const int hero = Hero();
    // A quarter turn about y points the forward axis along +x, so the distance covered can be read
    // from x alone.
    TransformOf(hero).SetEulerAngles({0, 90, 0});
    auto dash = Node<HeroDashNode>({{"_distance", 2.0}, {"_duration", 0.3}});
    dash->Construct(Pack(hero), ecs);
    int running = 0;
    Status status = Status::Running;
    // The limit of 100 makes a dash that does not end fail the checks below instead of hanging the
    // test.
    while (status == Status::Running && running < 100) {
        Frame();
        status = dash->Update();
        running += status == Status::Running ? 1 : 0;
    }
    EXPECT_EQ(status, Status::Success);
    EXPECT_NEAR(running, 18, 1);
    EXPECT_NEAR(TransformOf(hero).Position().x, 1.19f, 0.03f);
    const Vector3 after = TransformOf(hero).Position();
    // Updated in the very next frame, the node is still in its finished run: it answers Success
    // and leaves the position exactly equal.
    Frame();
    EXPECT_EQ(dash->Update(), Status::Success);
    EXPECT_EQ(TransformOf(hero).Position(), after) << "the rest of the run does not move";

    Frame();  // not ticked: a new dash from here
    Frame();
    EXPECT_EQ(dash->Update(), Status::Running);

    auto knockDown = Node<HeroKnockDownNode>({{"_distance", 2.0}, {"_duration", 0.3}});
    knockDown->Construct(Pack(hero), ecs);
    // Read after the new dash has had its first tick, so whatever that tick moved is not counted
    // as knock-down.
    const float start = TransformOf(hero).Position().x;
    // Thirty frames outlast the 18 of the motion, so the check sees the final position and also
    // that further ticks do not push the hero on.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        knockDown->Update();
    }
    EXPECT_NEAR(TransformOf(hero).Position().x, start - 1.19f, 0.05f) << "backward";

    ecs->DelEntity(hero);
    EXPECT_EQ(dash->Update(), Status::Failure);
    EXPECT_EQ(knockDown->Update(), Status::Failure);
}

// The request is raised once and stays up to the end. What lets a strafe start again is that the
// previous event is gone and a charge is there.
TEST_F(HeroCombatNodesTest, AStrafeSpendsItsChargeAndRunsUntilItsEventIsGone) {
    const int hero = Hero({1, 0, 1});
    auto strafe = Node<HeroStrafeNode>();
    strafe->Construct(Pack(hero), ecs, input, inputFormulas);

    Frame();
    EXPECT_EQ(strafe->Update(), Status::Failure) << "nothing requested";
    input->Strafe.IsStrafe.SetValue(true);
    Frame();
    EXPECT_EQ(strafe->Update(), Status::Running);
    EXPECT_EQ(Get<StrafeItemParameters>(hero).Charges, 0);
    EXPECT_FLOAT_EQ(Get<StrafeItemParameters>(hero).Time, 0.0f);
    // A copy, because the event in the pool is deleted further down.
    const StrafeEvent event = Get<StrafeEvent>(hero);
    EXPECT_EQ(event.Direction, Vector3(0, 0, 1)) << "never moved, not aiming: the forward axis";
    EXPECT_EQ(event.StartPosition, Vector3(1, 0, 1));

    Frame();
    EXPECT_EQ(strafe->Update(), Status::Running) << "the request seen again starts nothing";
    // Deleting the event stands in for the end of the strafe. With 0 charges the node then fails
    // although the request is still raised.
    ecs->GetPool<StrafeEvent>()->Del(hero);  // the strafe system, when the strafe ends
    Frame();
    EXPECT_EQ(strafe->Update(), Status::Failure) << "no charge left";

    Get<StrafeItemParameters>(hero).Charges = 1;
    input->Move.MoveInput = Vector3(-1, 0, 0);  // walked left, now standing
    Frame();
    strafe->Update();
    EXPECT_EQ(Get<StrafeEvent>(hero).Direction, Vector3(-1, 0, 0));
    // Ends this strafe, since a tick that finds the event present would go on running and pick no
    // new direction.
    ecs->GetPool<StrafeEvent>()->Del(hero);

    Get<StrafeItemParameters>(hero).Charges = 1;
    // The move input of the previous part is still (-1, 0, 0), so the result shows which source
    // comes first. Stick (0, -1) is the ground direction (0, 0, -1).
    input->Strafe.AimDirection.SetValue({0, -1});
    input->Strafe.IsAiming.SetValue(true);
    Frame();
    strafe->Update();
    EXPECT_EQ(Get<StrafeEvent>(hero).Direction, Vector3(0, 0, -1)) << "the aim wins";

    ecs->DelEntity(hero);
    EXPECT_EQ(strafe->Update(), Status::Failure);
}

TEST_F(HeroCombatNodesTest, EveryTickShowsASlashUnderTheHeroThatFadesAndGoes) {
    auto templates = std::make_shared<TestAddressableService>();
    // The renderer sits on a child and the offset on the root, so the sprite is looked up through
    // the children later on.
    const nlohmann::json slash = {
        {"name", "Slash"},
        {"transform", {{"localPosition", {0, 0.3, 0.8}}}},
        {"children",
         {{{"name", "Streak"},
           {"components",
            {{{"type", "SpriteRenderer"}, {"sprite", {{"asset", "builtin:SoftCircle"}}}}}}}}}};
    templates->PutTemplate("Slash_v1", slash);
    templates->PutTemplate("Slash_v2", slash);
    const int hero = Hero({2, 0, 0});
    auto first = Node<SpawnHeroSlashEffectNode>({{"_number", 1}});
    first->Construct(ecs, Pack(hero), templates);
    // Number 7 leads to the second template, as the list of requests below shows.
    auto other = Node<SpawnHeroSlashEffectNode>({{"_number", 7}});
    other->Construct(ecs, Pack(hero), templates);

    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(first->Update(), Status::Success);
    }
    other->Update();
    EXPECT_EQ(templates->Requests(),
              (std::vector<std::string>{"Slash_v1", "Slash_v1", "Slash_v1", "Slash_v2"}));
    Frame();
    engine::Transform& heroTransform = TransformOf(hero);
    ASSERT_EQ(heroTransform.ChildCount(), 4);
    // The hero stands unturned at (2, 0, 0), so the local offset (0, 0.3, 0.8) simply adds up to
    // (2, 0.3, 0.8).
    EXPECT_EQ(heroTransform.GetChild(0)->Position(), Vector3(2, 0.3f, 0.8f));

    // Child 3 is the slash spawned last. The pointer is good just as long as that slash lives, so
    // it must not be read after the loop below.
    const auto* sprite = heroTransform.GetChild(3)
                             ->GetSceneObject()
                             ->GetComponentInChildren<engine::SpriteRenderer>();
    const float startAlpha = sprite->Color().a;
    Frame();
    EXPECT_LT(sprite->Color().a, startAlpha) << "fading";
    // 25 frames are a little over 0.4 seconds, enough for the four slashes to end.
    for (int frame = 0; frame < 25; ++frame) {
        Frame();
    }
    EXPECT_EQ(heroTransform.ChildCount(), 0) << "gone after their short life";

    ecs->DelEntity(hero);
    EXPECT_EQ(first->Update(), Status::Success) << "a gone owner shows nothing";
    // Still four requests: without an owner no template is even asked for.
    EXPECT_EQ(templates->Requests().size(), 4u);
}

}  // namespace
}  // namespace CodeBase

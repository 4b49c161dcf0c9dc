// The boss's two jumps, the spawn node and the camera shake.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Camera/CameraShakeNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SkeletonKingJumpToHeroNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SkeletonKingSafetyJumpNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/SpawnEnemyNode.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "NodeTestWorld.h"
#include "engine/assets/TemplateReader.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace CodeBase {
namespace {

using engine::Vector3;
using nlohmann::json;

// Drives boss behaviour-tree nodes by hand: each test builds a node from JSON, hands it a packed
// entity and its services through Construct, then alternates Frame with Update and checks status,
// transform and scene roots. Jump nodes read positions from the ECS world, take landing points
// from the level provider, and fetch effects from the template service. Spawn requests are
// recorded by a test factory whose cancellation tokens the last test watches. Frame advances the
// clock by a sixtieth of a second, so durations turn into countable ticks.
json Effect(const char* name) {
    // The sprite sits on a child, so a test must search the children to reach it. Its alpha of 0.8
    // is the value the landing mark is expected to fade up to.
    return {{"name", name},
            {"children",
             {{{"name", "Mark"},
               {"components",
                {{{"type", "SpriteRenderer"},
                  {"sprite", {{"asset", "builtin:Ring"}}},
                  {"color", {1, 0, 0, 0.8}}}}}}}}};
}

// A curve from -1 to 3 over the jump: clamped, the height is 0 before a quarter of the jump and
// the full height after half of it.
const json kSteepCurve = {{"keys",
                           {{{"time", 0}, {"value", -1}, {"outTangent", 4}},
                            {{"time", 1}, {"value", 3}, {"inTangent", 4}}}}};

class BossNodesTest : public NodeTest {
protected:
    // The keys double as the names of the root objects, which lets the tests count effects with
    // Roots.
    BossNodesTest() {
        templates->PutTemplate("SkeletonKingJumpEffect", Effect("SkeletonKingJumpEffect"));
        templates->PutTemplate("EnemyJumpAttackNotificationEffect",
                               Effect("EnemyJumpAttackNotificationEffect"));
        templates->PutTemplate("DisembarkEffect", Effect("DisembarkEffect"));
    }

    // A level whose boss jump points stand at (-6, 0, 0) and (6, 0, 5).
    void RegisterLevel() {
        // The jump points refer to the children by name, so "A" and "B" must match in both places.
        const json level = {{"name", "Level"},
                            {"components",
                             {{{"type", "LevelMediator"},
                               {"_skeletonBossJumpPoints",
                                {{{"object", "A"}, {"component", "Transform"}},
                                 {{"object", "B"}, {"component", "Transform"}}}}}}},
                            {"children",
                             {{{"name", "A"}, {"transform", {{"localPosition", {-6, 0, 0}}}}},
                              {{"name", "B"}, {"transform", {{"localPosition", {6, 0, 5}}}}}}}};
        _levelTemplate = engine::ReadTemplate(level, "Level", nullptr).root;
        // The registered mediator belongs to the instantiated copy; the fixture keeps the template
        // itself alive.
        levels->Register(
            engine::Object::Instantiate(*_levelTemplate)->GetComponent<LevelMediator>());
    }

    std::shared_ptr<TestAddressableService> templates = std::make_shared<TestAddressableService>();
    std::shared_ptr<TestLevelProvider> levels = std::make_shared<TestLevelProvider>();

private:
    std::shared_ptr<engine::SceneObject> _levelTemplate;
};

// The hero at (4, 0, 0) is 10 from A and about 5.4 from B, so A is chosen. Measured from the boss,
// B would be the farther one, at about 7.8 against 6, so the test also tells which actor the
// distance is taken from.
TEST_F(BossNodesTest, TheSafetyJumpGoesToTheFarthestPointAlongItsClampedArc) {
    RegisterLevel();
    Hero({4, 0, 0});
    const int boss = Enemy({0, 1, 0});
    auto jump = Node<SkeletonKingSafetyJumpNode>(
        {{"_height", 2.0}, {"_duration", 1.0}, {"_curve", kSteepCurve}});
    jump->Construct(Pack(boss), ecs, levels, templates);

    int running = 0;
    Status status = Status::Running;
    // Time is added after the checks, so the first running tick is expected at the starting point.
    float elapsed = 0.0f;
    // The cap ends the loop if the jump never finishes; the status check below then fails.
    while (status == Status::Running && running < 100) {
        Frame();
        status = jump->Update();
        // The finishing tick has already switched the agent back on, so the in-flight checks must
        // not see it.
        if (status != Status::Running) {
            break;
        }
        ++running;
        EXPECT_FALSE(AgentOf(boss).IsEnabled()) << "the jump moves the transform";
        const Vector3 at = TransformOf(boss).Position();
        EXPECT_NEAR(at.x, -6.0f * elapsed, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        // The height is added to the starting y of 1: at 0.25 s the curve gives 0 and y is 1, at
        // 0.375 s it gives 0.5 and y is 2, and from 0.5 s y stays at 3.
        EXPECT_NEAR(at.y, 1.0f + 2.0f * engine::Mathf::Clamp01(-1.0f + 4.0f * elapsed), 1e-3f);
        elapsed += 1.0f / 60.0f;
    }
    EXPECT_EQ(status, Status::Success);
    // One tick of slack allows for rounding when sixtieths are summed as floats.
    EXPECT_NEAR(running, 60, 1);
    EXPECT_TRUE(AgentOf(boss).IsEnabled());
    ASSERT_EQ(Roots("SkeletonKingJumpEffect").size(), 1u) << "one take-off effect";
    EXPECT_EQ(Roots("SkeletonKingJumpEffect")[0]->GetTransform()->Position(), Vector3(0, 1, 0));
}

TEST_F(BossNodesTest, WithoutAHeroTheSafetyJumpHeadsForTheOrigin) {
    RegisterLevel();
    const int boss = Enemy({2, 0, 3});
    auto jump = Node<SkeletonKingSafetyJumpNode>({{"_height", 1.0}, {"_duration", 0.1}});
    jump->Construct(Pack(boss), ecs, levels, templates);
    // A jump of 0.1 s spans six ticks, at 0 to 5 sixtieths; the seventh ends it.
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        ASSERT_EQ(jump->Update(), Status::Running);
    }
    // The last running tick stands at five sixths of the way from (2, 3) to (0, 0).
    EXPECT_NEAR(TransformOf(boss).Position().x, 2.0f / 6.0f, 1e-3f);
    EXPECT_NEAR(TransformOf(boss).Position().z, 3.0f / 6.0f, 1e-3f);
    Frame();
    EXPECT_EQ(jump->Update(), Status::Success);
}

// The landing point is fixed by the first Update, so moving the hero afterwards changes neither
// the mark nor the landing.
TEST_F(BossNodesTest, TheJumpToTheHeroLandsWhereTheHeroStoodAndMarksTheSpot) {
    const int hero = Hero({3, 0, 4});
    const int boss = Enemy({});
    auto jump = Node<SkeletonKingJumpToHeroNode>({{"_height", 3}, {"_duration", 0.5}});
    jump->Construct(Pack(boss), ecs, levels, templates);

    Frame();
    EXPECT_EQ(jump->Update(), Status::Running);
    TransformOf(hero).SetPosition({-5, 0, -5});  // too late to change the landing point
    Frame();
    jump->Update();
    const auto marks = Roots("EnemyJumpAttackNotificationEffect");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->GetTransform()->Position(), Vector3(3, 0, 4));
    // This pointer is read again after the landing, so those reads must come before the long wait
    // that removes the mark.
    const auto* mark = marks[0]->GetComponentInChildren<engine::SpriteRenderer>();
    EXPECT_LT(mark->Color().a, 0.2f) << "the warning fades in";
    EXPECT_EQ(Roots("SkeletonKingJumpEffect").size(), 1u);

    Status status = Status::Running;
    for (int frame = 0; frame < 60 && status == Status::Running; ++frame) {
        Frame();
        status = jump->Update();
    }
    EXPECT_EQ(status, Status::Success);
    // No exact landing is required: at an even pace the last of 30 steps is 29/30 of the way,
    // about (2.9, 3.87).
    EXPECT_NEAR(TransformOf(boss).Position().x, 3.0f, 0.2f);
    EXPECT_NEAR(TransformOf(boss).Position().z, 4.0f, 0.3f);
    EXPECT_NEAR(mark->Color().a, 0.8f, 1e-3f) << "held at the template's alpha";
    EXPECT_GT(mark->GetTransform()->LocalEulerAngles().y, 10.0f) << "the mark turns";
    Frame();
    ASSERT_EQ(Roots("DisembarkEffect").size(), 1u);
    EXPECT_EQ(Roots("DisembarkEffect")[0]->GetTransform()->Position(), Vector3(3, 0, 4));

    // 130 frames are about 2.17 s, enough to outlast even the landing effect, which appeared last.
    for (int frame = 0; frame < 130; ++frame) {
        Frame();
    }
    EXPECT_TRUE(Roots("EnemyJumpAttackNotificationEffect").empty()) << "gone after 2 s";
    EXPECT_TRUE(Roots("DisembarkEffect").empty());
}

TEST_F(BossNodesTest, AJumpWithoutDurationStartsAndEndsInOneTick) {
    Hero({1, 0, 1});
    const int boss = Enemy({});
    auto jump = Node<SkeletonKingJumpToHeroNode>({{"_height", 3}, {"_duration", 0.0}});
    jump->Construct(Pack(boss), ecs, levels, templates);
    Frame();
    EXPECT_EQ(jump->Update(), Status::Success);
    EXPECT_TRUE(AgentOf(boss).IsEnabled());
    // The hero stands at (1, 0, 1), so a snap to the landing point would show here.
    EXPECT_EQ(TransformOf(boss).Position(), Vector3::Zero()) << "the boss is not moved";
    Frame();
    EXPECT_EQ(Roots("SkeletonKingJumpEffect").size(), 1u);
    EXPECT_EQ(Roots("EnemyJumpAttackNotificationEffect").size(), 1u);
    EXPECT_EQ(Roots("DisembarkEffect").size(), 1u);

    // With its entity gone, the node must report failure instead of starting another jump.
    ecs->DelEntity(boss);
    EXPECT_EQ(jump->Update(), Status::Failure);
}

TEST_F(BossNodesTest, SpawnAndShakeActAtEveryTick) {
    auto factory = std::make_shared<TestEnemyFactory>();
    const int boss = Enemy({0, 0, 0});
    auto spawn = Node<SpawnEnemyNode>({{"EnemyType", "Skeleton_v2"}});
    spawn->Construct(Pack(boss), ecs, factory);
    EXPECT_EQ(spawn->Update(), Status::Success);
    ASSERT_EQ(factory->Spawns.size(), 1u);
    EXPECT_EQ(factory->Spawns[0].type, EnemyType::Skeleton_v2);
    // The node's data gives no delay, so the 2 seconds do not come from this test's JSON.
    EXPECT_FLOAT_EQ(factory->Spawns[0].delay, 2.0f);

    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    // Construct passes the shake no camera, so a main one is set up before the first Update.
    cameraObject->AddComponent<engine::Camera>()->SetIsMain(true);
    auto shake = Node<CameraShakeNode>({{"_duration", 0.3}, {"_strength", 0.5}});
    shake->Construct();
    Frame();
    EXPECT_EQ(shake->Update(), Status::Success);
    Frame();
    shake->Update();
    Frame();
    EXPECT_NE(cameraObject->GetTransform()->LocalPosition(), Vector3::Zero()) << "shaking";
    // Kill returns how many tweens it stopped. A shake lasts 18 frames and only two have passed
    // since the first, so both must still be alive: the second neither replaces nor waits for the
    // first. The position check comes first because this call ends the shaking.
    EXPECT_EQ(engine::Tween::Kill(cameraObject->GetTransform()), 2) << "two shakes";
}

// The summons of a node belong to its owner: its death, or its entity's end, cancels every one
// still in flight from the next update on, and a dead owner summons nothing.
TEST_F(BossNodesTest, ASummonersDeathCancelsItsSummons) {
    auto factory = std::make_shared<TestEnemyFactory>();
    // The first round kills the owner by health while its entity remains; the second deletes the
    // entity.
    for (const bool deleted : {false, true}) {
        // Both rounds share the factory, so clearing it makes indexes 0 and 1 mean this round's
        // summons.
        factory->Spawns.clear();
        const int boss = Enemy({0, 0, 0}, 30);
        auto spawn = Node<SpawnEnemyNode>({{"EnemyType", "Skeleton_v1"}});
        spawn->Construct(Pack(boss), ecs, factory);
        spawn->Update();
        // The frame between puts the two summons in different ticks, so cancelling just the latest
        // one would fail the test.
        Frame();
        spawn->Update();
        ASSERT_EQ(factory->Spawns.size(), 2u);
        Frame();
        EXPECT_FALSE(factory->Spawns[0].token.IsCancellationRequested()) << "a living summoner";
        if (deleted) {
            ecs->DelEntity(boss);
        } else {
            Get<HealthParameters>(boss).CurrentHealth = 0;
        }
        // Cancellation is noticed during an update, not at the moment of death, so a frame must
        // pass before the tokens are read.
        Frame();
        EXPECT_TRUE(factory->Spawns[0].token.IsCancellationRequested()) << deleted;
        EXPECT_TRUE(factory->Spawns[1].token.IsCancellationRequested()) << deleted;
        EXPECT_EQ(spawn->Update(), Status::Failure);
        EXPECT_EQ(factory->Spawns.size(), 2u) << "nothing more is summoned";
    }
}

}  // namespace
}  // namespace CodeBase

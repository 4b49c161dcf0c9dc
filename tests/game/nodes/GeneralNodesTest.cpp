// Waits, cooldowns, the hero's death test, the timed effects and the warning nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Effects/BlockDamageEffectNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Effects/SlowingEffectNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyAttackNotificationEffectNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/EnemyWaitNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/Enemies/SpawnEnemyAttackRangeEffectNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/HasTimeIntervalNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/IsHeroDeadNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/RegisterTimeIntervalNode.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/WaitNode.h"
#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalSystem.h"
#include "NodeTestWorld.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Time.h"

namespace CodeBase {
namespace {

using engine::Time;

// Ticks waits, cooldowns, timed effects and warning nodes one at a time, with Frame() as the
// source of game time. Nodes that share state are given the same service or entity: one registers
// an interval that another looks up, and the effect nodes lengthen a component already on the
// enemy. Warnings and some registrations go to recording doubles, whose calls are then counted.
// Owners are held as packed entities and may vanish between ticks; most of the nodes bound to one
// then fail, while the enemy's wait goes on counting.
class GeneralNodesTest : public NodeTest {};

TEST_F(GeneralNodesTest, AWaitRunsForItsSecondsAndRestartsOnlyAfterASkippedFrame) {
    auto wait = Node<WaitNode>({{"_seconds", 1.0}});
    std::vector<Status> results;
    // Entry i is the tick i/60 s after the first, so 59 falls just short of the second and 60
    // reaches it. The last four ticks show what a finished wait does.
    for (int frame = 0; frame < 65; ++frame) {
        Frame();
        results.push_back(wait->Update());
    }
    // 60 frames of 1/60 s make one second of game time after the first tick.
    EXPECT_EQ(results[59], Status::Running);
    EXPECT_EQ(results[60], Status::Success);
    EXPECT_EQ(results[64], Status::Success) << "a finished wait keeps succeeding";

    Frame();  // not ticked
    // One Frame() before a tick is the normal rhythm; it takes this second one to leave a frame
    // without a tick.
    Frame();
    EXPECT_EQ(wait->Update(), Status::Running) << "a frame without a tick restarts the wait";
    // A second tick within the same frame neither restarts the wait nor moves it on.
    EXPECT_EQ(wait->Update(), Status::Running);

    // Zero seconds are over in the first tick, with no Running in between.
    auto instant = Node<WaitNode>({{"_seconds", 0.0}});
    EXPECT_EQ(instant->Update(), Status::Success);
}

TEST_F(GeneralNodesTest, AnEnemyWaitGivesUpWhileItsEnemyIsDeadAndOutlivesItsEntity) {
    const int enemy = Enemy({});
    auto wait = Node<EnemyWaitNode>({{"_seconds", 0.5}});
    wait->Construct(Pack(enemy), ecs);

    Frame();
    EXPECT_EQ(wait->Update(), Status::Running);
    Get<HealthParameters>(enemy).CurrentHealth = 0;
    // 40 frames are longer than the 0.5 s of the wait, so a wait still counting behind the death
    // would have shown Success here.
    for (int tick = 0; tick < 40; ++tick) {
        Frame();
        ASSERT_EQ(wait->Update(), Status::Failure);
    }
    Get<HealthParameters>(enemy).CurrentHealth = 1;
    Frame();
    // Had the first start time been kept, more than 0.5 s would have passed by now and this tick
    // would succeed.
    EXPECT_EQ(wait->Update(), Status::Running) << "the cleared wait starts afresh";

    // A deleted enemy is not a dead one: the wait fails for an owner that exists without health,
    // not for one that is gone.
    ecs->DelEntity(enemy);
    int running = 0;
    Status status = Status::Running;
    while (status == Status::Running && running < 100) {
        Frame();
        status = wait->Update();
        running += status == Status::Running ? 1 : 0;
    }
    EXPECT_EQ(status, Status::Success);
    // The tick before the deletion was the first of this wait, so these 29 make up the 30 running
    // ticks of 0.5 s.
    EXPECT_EQ(running, 29) << "the wait goes on counting for a deleted enemy";
}

// Keeps the Register calls in order instead of counting anything down, so a test can count them
// and read their arguments. HasInterval is false throughout, whatever has been registered.
class RecordingIntervals final : public ITimeIntervalSystem {
public:
    void Register(engine::Ref<engine::SceneObject> attachedObject, std::string id,
                  float seconds) override {
        Registered.push_back({attachedObject.Get(), id, seconds});
    }
    bool HasInterval(const engine::Ref<engine::SceneObject>&, const std::string&) const override {
        return false;
    }
    struct Entry {
        // A plain pointer, kept for comparing identity; it does not keep the object alive.
        engine::SceneObject* object;
        std::string id;
        float seconds;
    };
    std::vector<Entry> Registered;
};

TEST_F(GeneralNodesTest, ACooldownIsRegisteredAtEveryTickAndSeenUntilItRunsOut) {
    const int enemy = Enemy({});
    const int other = Enemy({});
    auto recording = std::make_shared<RecordingIntervals>();
    auto registerNode =
        Node<RegisterTimeIntervalNode>({{"_intervalId", "melee"}, {"_seconds", 0.5}});
    registerNode->Construct(Pack(enemy), recording, ecs);
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(registerNode->Update(), Status::Success);
    }
    // Three ticks give three registrations: the node does not hold back while its interval may
    // still be running.
    ASSERT_EQ(recording->Registered.size(), 3u);
    EXPECT_EQ(recording->Registered[2].object, TransformOf(enemy).GetSceneObject());
    EXPECT_EQ(recording->Registered[2].id, "melee");
    EXPECT_FLOAT_EQ(recording->Registered[2].seconds, 0.5f);

    // The real service from here on, shared by the node that registers and those that look up.
    // They have no other link.
    auto intervals = std::make_shared<TimeIntervalSystem>();
    // 0.26 s lies between 15 frames (0.25 s) and 16 (0.267 s), so rounding cannot shift the frame
    // in which it runs out.
    auto set = Node<RegisterTimeIntervalNode>({{"_intervalId", "melee"}, {"_seconds", 0.26}});
    set->Construct(Pack(enemy), intervals, ecs);
    auto has = Node<HasTimeIntervalNode>({{"_intervalId", "melee"}});
    has->Construct(Pack(enemy), ecs, intervals);
    // An interval belongs to an object and an id together: this node differs from the registering
    // one in the object, the next in the id.
    auto otherHas = Node<HasTimeIntervalNode>({{"_intervalId", "melee"}});
    otherHas->Construct(Pack(other), ecs, intervals);
    auto otherId = Node<HasTimeIntervalNode>({{"_intervalId", "leap"}});
    otherId->Construct(Pack(enemy), ecs, intervals);

    Frame();
    EXPECT_EQ(has->Update(), Status::Failure);
    set->Update();
    EXPECT_EQ(has->Update(), Status::Success) << "seen in the tick that registers it";
    EXPECT_EQ(otherHas->Update(), Status::Failure);
    EXPECT_EQ(otherId->Update(), Status::Failure);
    int seen = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        seen += has->Update() == Status::Success ? 1 : 0;
    }
    // Registered after its frame's countdown pass: 0.26 s runs out in the 16th frame after.
    EXPECT_EQ(seen, 15);
    // The service was made by hand, with no container to dispose of it.
    intervals->Dispose();
}

TEST_F(GeneralNodesTest, OwnerBoundNodesFailOnceTheirOwnerIsGone) {
    auto intervals = std::make_shared<RecordingIntervals>();
    auto slow = Node<SlowingEffectNode>();
    slow->Construct(GoneEntity(), ecs);
    auto block = Node<BlockDamageEffectNode>();
    block->Construct(GoneEntity(), ecs);
    auto set = Node<RegisterTimeIntervalNode>({{"_intervalId", "melee"}});
    set->Construct(GoneEntity(), intervals, ecs);
    auto has = Node<HasTimeIntervalNode>({{"_intervalId", "melee"}});
    has->Construct(GoneEntity(), ecs, intervals);
    // Plain pointers suffice, since the shared pointers above outlive the loop.
    for (BaseBehaviorTreeNode* node :
         std::vector<BaseBehaviorTreeNode*>{slow.get(), block.get(), set.get(), has.get()}) {
        EXPECT_EQ(node->Update(), Status::Failure) << node->GetNodeType().name;
    }
    // The failed node must stop before it reaches the service.
    EXPECT_TRUE(intervals->Registered.empty());
}

TEST_F(GeneralNodesTest, TheHerosDeathIsTestedWhateverTheOwner) {
    auto dead = Node<IsHeroDeadNode>();
    // The owner is already gone and the hero comes later, so the node has to look for the hero in
    // the world at each tick.
    dead->Construct(GoneEntity(), ecs);
    EXPECT_EQ(dead->Update(), Status::Failure) << "no hero";
    const int hero = Hero();
    EXPECT_EQ(dead->Update(), Status::Failure);
    Get<HealthParameters>(hero).CurrentHealth = 0;
    EXPECT_EQ(dead->Update(), Status::Success);
}

TEST_F(GeneralNodesTest, EffectNodesAddTwoFrameTimesThenLengthenByOne) {
    const int enemy = Enemy({});
    auto slow = Node<SlowingEffectNode>({{"_slowIntensity", 3.0}});
    slow->Construct(Pack(enemy), ecs);
    auto block = Node<BlockDamageEffectNode>();
    block->Construct(Pack(enemy), ecs);

    // The first tick adds 2 x 0.02 = 0.04 s. The next frame lasts 0.01 s and lengthens that to
    // 0.05 s, as nothing counts the effects down in this test.
    Frame(0.02);
    slow->Update();
    block->Update();
    EXPECT_FLOAT_EQ(Get<SlowMovementEffect>(enemy).Duration, 0.04f);
    EXPECT_FLOAT_EQ(Get<SlowMovementEffect>(enemy).Intensity, 3.0f);
    EXPECT_FLOAT_EQ(Get<BlockDamageEffect>(enemy).Duration, 0.04f);
    Frame(0.01);
    slow->Update();
    block->Update();
    EXPECT_FLOAT_EQ(Get<SlowMovementEffect>(enemy).Duration, 0.05f);
    EXPECT_FLOAT_EQ(Get<BlockDamageEffect>(enemy).Duration, 0.05f);

    const int slowed = Enemy({});
    // An effect this node did not add. No frame has passed since the one of 0.01 s, so the node's
    // first tick makes 0.1 into 0.11: what counts is the component being there, not whether the
    // node has ticked before.
    Add<SlowMovementEffect>(slowed) = SlowMovementEffect(2.0f, 0.1f);
    auto other = Node<SlowingEffectNode>({{"_slowIntensity", 3.0}});
    other->Construct(Pack(slowed), ecs);
    other->Update();
    EXPECT_FLOAT_EQ(Get<SlowMovementEffect>(slowed).Intensity, 2.0f) << "intensity is kept";
    EXPECT_FLOAT_EQ(Get<SlowMovementEffect>(slowed).Duration, 0.11f);
}

TEST_F(GeneralNodesTest, ASlowIntensityOutsideOneToFiveIsRefused) {
    for (double intensity : {0.0, 0.5, 5.5, -1.0}) {
        auto slow = std::make_shared<SlowingEffectNode>();
        // The range is checked while the field is read, so a bad value is refused before any
        // Construct or Update.
        EXPECT_THROW(SetField(*slow, "_slowIntensity", intensity), engine::AssetError) << intensity;
    }
    // The upper bound itself is allowed.
    EXPECT_NO_THROW(Node<SlowingEffectNode>({{"_slowIntensity", 5.0}}));
}

TEST_F(GeneralNodesTest, WarningNodesShowTheirWarningUnderTheEnemyAtEveryTick) {
    const int enemy = Enemy({});
    auto melee = std::make_shared<TestMeleeWarnings>();
    auto range = std::make_shared<TestRangeWarnings>();
    auto meleeNode = Node<EnemyAttackNotificationEffectNode>({{"_duration", 0.8}});
    meleeNode->Construct(Pack(enemy), ecs, melee);
    auto rangeNode = Node<SpawnEnemyAttackRangeEffectNode>({{"_duration", 1.0}, {"_range", 4.4}});
    rangeNode->Construct(Pack(enemy), ecs, range);

    // Both ticks fall in the same frame and each still shows a warning: the nodes do not limit
    // themselves, so whatever ticks them decides how many appear.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(meleeNode->Update(), Status::Success);
        EXPECT_EQ(rangeNode->Update(), Status::Success);
    }
    ASSERT_EQ(melee->Calls.size(), 2u);
    EXPECT_EQ(melee->Calls[0].parent, &TransformOf(enemy));
    EXPECT_FLOAT_EQ(melee->Calls[0].lifeTime, 0.8f);
    EXPECT_FLOAT_EQ(melee->Calls[0].range, 1.0f) << "the melee warning's range defaults to 1";
    ASSERT_EQ(range->Calls.size(), 2u);
    EXPECT_FLOAT_EQ(range->Calls[1].lifeTime, 1.0f);
    EXPECT_FLOAT_EQ(range->Calls[1].range, 4.4f);

    ecs->DelEntity(enemy);
    EXPECT_EQ(meleeNode->Update(), Status::Failure);
    EXPECT_EQ(rangeNode->Update(), Status::Failure);
    // Still the two and two from the loop: a node that fails shows nothing.
    EXPECT_EQ(melee->Calls.size() + range->Calls.size(), 4u);
}

}  // namespace
}  // namespace CodeBase

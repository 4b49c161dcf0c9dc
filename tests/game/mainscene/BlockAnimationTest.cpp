// The level blocks' bobbing.
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/BlockAnimationComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/Scenes/Main/Systems/BlockAnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Vector3;

// Runs the system on blocks built by hand and reads back their positions and animation data after
// each frame.
class BlockAnimationTest : public ::testing::Test {
protected:
    BlockAnimationTest() : engine(Settings()) {}
    // Static because it is called while the engine member is still being constructed. The limit of
    // 2 s lets a frame of a whole second reach the system uncut.
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.maximumDeltaTime = 2.0f;
        return settings;
    }
    void Frame(double seconds) { engine.Tick(seconds); }
    // Gives the entity its tag and transform but no BlockAnimationComponent; adding that is left
    // to the system in the block's first frame. The position has to be set before that frame, as
    // it becomes StartPosition.
    int Block(Vector3 position) {
        engine::SceneObject* object = engine::SceneObject::Create("Block");
        object->GetTransform()->SetPosition(position);
        const int entity = ecs->AddEntity();
        ecs->GetPool<BlockTag>()->Add(entity);
        ecs->GetPool<TransformComponent>()->Add(entity) =
            TransformComponent(object->GetTransform());
        return entity;
    }
    Vector3 Position(int block) {
        return ecs->GetPool<TransformComponent>()->Get(block).Transform()->Position();
    }
    // Usable only after a frame has run for the block, since the component does not exist before.
    // It returns a reference, so tests can overwrite the drawn values.
    BlockAnimationComponent& Animation(int block) {
        return ecs->GetPool<BlockAnimationComponent>()->Get(block);
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    }

    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
};

TEST_F(BlockAnimationTest, ABlockIsSetUpInItsFirstFrameAndMovedFromTheNext) {
    BlockAnimationSystem system(ecs);
    Frame(0.1);  // no blocks: nothing to do
    int resting = 0;
    int sinking = 0;
    // Forty blocks in turn, because the first direction is drawn at random and both have to occur.
    // Each has another x, so a start position kept from an earlier block would be noticed.
    for (int i = 0; i < 40; ++i) {
        const Vector3 start(static_cast<float>(i), 1.0f, 2.0f);
        const int block = Block(start);
        Frame(0.1);
        ExpectNear(Position(block), start, "not moved in the set-up frame");
        const BlockAnimationComponent& animation = Animation(block);
        ExpectNear(animation.StartPosition, start, "start");
        EXPECT_GE(animation.Speed, 1.0f);
        EXPECT_LE(animation.Speed, 2.0f);
        EXPECT_GE(animation.Duration, 4.0f);
        EXPECT_LE(animation.Duration, 8.0f);
        EXPECT_EQ(animation.Time, 0.0f);
        // Going up first means the end is the start itself, so the block rests; otherwise its end
        // lies 0.15 below.
        if (animation.IsGoesUpstairs) {
            ++resting;
            ExpectNear(animation.EndPosition, start, "resting first");
        } else {
            ++sinking;
            ExpectNear(animation.EndPosition, start - Vector3(0, 0.15f, 0), "sinking first");
        }
        // Leaves one block at a time, each set up from the beginning.
        ecs->DelEntity(block);
    }
    EXPECT_GT(resting, 0);
    EXPECT_GT(sinking, 0);
    system.Dispose();
}

TEST_F(BlockAnimationTest, ARestingBlockStaysForItsDurationThenSinksAndTurnsOnlyPastIt) {
    BlockAnimationSystem system(ecs);
    const Vector3 start(0, 1, 0);
    const int block = Block(start);
    // The set-up frame must come first, or its drawn values would replace the ones written below.
    Frame(0.25);
    BlockAnimationComponent& animation = Animation(block);
    animation.IsGoesUpstairs = true;
    animation.EndPosition = start;
    animation.Speed = 1.0f;
    animation.Duration = 1.0f;
    for (int frame = 0; frame < 4; ++frame) {  // Time 0.25 .. 1.0: equal to Duration, no turn
        Frame(0.25);
        ExpectNear(Position(block), start, "resting");
        EXPECT_TRUE(Animation(block).IsGoesUpstairs);
    }
    // The fifth frame takes Time from 1.0 to 1.25. The block is moved before the turn is decided,
    // so it is still at its start while EndPosition already points down.
    Frame(0.25);
    EXPECT_FALSE(Animation(block).IsGoesUpstairs) << "Time 1.25 > 1 turns the block";
    EXPECT_EQ(Animation(block).Time, 0.0f);
    ExpectNear(Position(block), start, "the turning frame still moved toward the old end");

    // One frame of a second at Speed 1: t = 1, the block lands on its end exactly.
    Frame(1.0);
    ExpectNear(Position(block), start - Vector3(0, 0.15f, 0), "landed");
    // A fraction per frame otherwise: t = 0.25 of the remaining way back up.
    Animation(block).EndPosition = start;
    // The block is 0.15 below its start and covers Speed times frame time, 0.25, of that, which
    // leaves 0.1125. The move precedes any turn, so a turn in this frame would not alter the
    // result.
    Frame(0.25);
    ExpectNear(Position(block), start - Vector3(0, 0.15f * 0.75f, 0), "a quarter of the way");
    system.Dispose();
}

}  // namespace
}  // namespace CodeBase

/*
 * Spawns levels, heroes, enemies and spawn effects from in-memory templates and checks what then
 * stands under the game root and in the entity world. The fixture wires the factories and their
 * providers to a test asset service and a test entity service, so a spawn runs from its asset
 * requests through the copy to the entity's components. Time passes only when a test ticks the
 * engine, which the helpers do in fixed frames. Enemy spawns take their points from a registered
 * level, and several tests stop them midway by cancelling a token or disposing a scene run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CodeBase/Data/Runtime/ECS/Components/Events/BehaviorTreeLaunchEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Logic/General/Factories/Effects/EnemySpawnEffectFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Enemies/EnemyFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Heroes/HeroFactory.h"
#include "CodeBase/Logic/General/Factories/Objects/Levels/LevelFactory.h"
#include "CodeBase/Logic/General/Providers/Configs/Enemies/EnemyConfigProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/HealthParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/MovementSpeedParametersProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/AnimatorComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/NavigationAgentComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/SceneObjectComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/TransformComponentProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/EnemyEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/HeroEntityProvider.h"
#include "CodeBase/Logic/General/Providers/ECS/Entities/LevelEntityProvider.h"
#include "CodeBase/Logic/General/Providers/Objects/Levels/LevelProvider.h"
#include "CodeBase/Logic/General/Providers/Parents/GameParentProvider.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneLifetime.h"
#include "CodeBase/Logic/General/Services/Scenes/SceneService.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Vector3;

// Length of one tick in seconds. The timings in the tests are multiples of it: 1.0 s is 50 ticks,
// and the 2 s spawn delay is 100.
constexpr double kFrame = 0.02;

// Builds the level template as JSON text. Each point becomes a child of Points and also an entry
// of _enemyPoints that names it by path: the second point is added as Point1 and referred to as
// Points/Point1, so both strings must use the same name. With no points both arrays come out
// empty.
std::string LevelJson(const std::vector<Vector3>& points) {
    std::string children;
    std::string refs;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string name = "Point" + std::to_string(i);
        // The separator goes before each entry but the first, as JSON allows no trailing comma.
        // std::to_string writes six decimals, so 2 becomes 2.000000 and whole coordinates read
        // back exactly, which the equality checks on positions need.
        children += std::string(i ? ", " : "") + R"({"name": ")" + name +
                    R"(", "transform": {"localPosition": [)" + std::to_string(points[i].x) + ", " +
                    std::to_string(points[i].y) + ", " + std::to_string(points[i].z) + "]}}";
        refs += std::string(i ? ", " : "") + R"({"object": "Points/)" + name + R"("})";
    }
    // HeroPoint is listed in _blocks beside Block, so the level has two blocks although only one
    // child carries that name. The expected count of block tags rests on this.
    return R"({"name": "Level",
      "components": [{"type": "LevelMediator", "_heroPoint": {"object": "HeroPoint"},
                      "_enemyPoints": [)" +
           refs + R"(], "_blocks": [{"object": "Block"}, {"object": "HeroPoint"}]}],
      "children": [{"name": "HeroPoint"}, {"name": "Block"}, {"name": "Points", "children": [)" +
           children + "]}]}";
}

constexpr const char* kHero = R"({"name": "Hero", "components": [{"type": "HeroMediator"}]})";
// The name matters: the test that destroys the enemy copy during its tree load finds it under the
// game root by this name.
constexpr const char* kSkeleton =
    R"({"name": "Skeleton", "components": [{"type": "EnemyMediator"}]})";
// An object without components. Effects() recognises the copies by this name, so the two must
// change together.
constexpr const char* kEffect = R"({"name": "EnemySpawnEffect"})";

// Holds one entity world, one asset store and one game root that all the factories share, so the
// counting helpers see whatever any of them places. GoogleTest builds a new fixture for each test,
// so entities and request counts start afresh in each.
class FactoriesTest : public ::testing::Test {
protected:
    // The body runs after all member initialisers, so assets and both trees already exist here
    // although they are declared further down.
    FactoriesTest() {
        assets->PutTemplate("Hero", kHero);
        assets->PutTemplate("skeleton-template", kSkeleton);
        assets->PutTemplate("EnemySpawnEffect", kEffect);
        assets->Put("HeroBehaviorTree", heroTree);
        assets->Put("skeleton-tree", enemyTree);
        // The config's two guid strings are the very keys under which the template and the tree
        // are put above. Changing one of them means changing both places, and also the tests that
        // count requests by key.
        assets->Put(
            "Enemy_1_config",
            engine::ReadDataAsset(nlohmann::json::parse(R"({"type": "EnemyConfig", "_health": 3,
                        "_templateReference": {"guid": "skeleton-template"},
                        "_behaviorTreeReference": {"guid": "skeleton-tree"}})"),
                                  "config", nullptr)
                .asset);
    }

    // Instantiates a level with these enemy points and registers it.
    void RegisterLevel(const std::vector<Vector3>& points) {
        // The template is kept for the life of the fixture, as the copy is made through the stored
        // pointer. The copy is instantiated without a parent, so it does not add to the children
        // of the game root that the tests count.
        levelTemplates.push_back(assets->PutTemplate("Level", LevelJson(points).c_str()));
        levelProvider->Register(
            engine::Object::Instantiate(*levelTemplates.back())->GetComponent<LevelMediator>());
    }

    // An enemy factory of its own, belonging to the given scene run.
    std::shared_ptr<EnemyFactory> MakeEnemyFactory(const std::shared_ptr<SceneLifetime>& run) {
        // The run goes to the effect factory as well as to the enemy factory, so disposing it
        // reaches a spawn in either of them. The level, assets, parents and entity world are the
        // fixture's own, so the counting helpers cover this factory too.
        return std::make_shared<EnemyFactory>(
            levelProvider, assets,
            std::make_shared<EnemyEntityProvider>(ecs, transforms, sceneObjects, animators, agents,
                                                  speeds, healths),
            parents, std::make_shared<EnemySpawnEffectFactory>(assets, parents, run),
            std::make_shared<EnemyConfigProvider>(assets), run);
    }

    // Ticks until the task completes, and not at all if it already has. The default bound of 1000
    // frames is 20 s of engine time, so a task that hangs fails the test instead of blocking it. A
    // fatal assertion in a helper leaves the helper only; the calling test goes on with its next
    // line.
    template <class T>
    void RunUntilDone(const engine::Task<T>& task, int maxFrames = 1000) {
        for (int frame = 0; frame < maxFrames && !task.IsCompleted(); ++frame) {
            engine.Tick(kFrame);
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    void Run(double seconds) {
        // Adding 0.02 again and again builds up rounding error, so the bound is lowered by 1e-9 to
        // keep a sum just short of the target from causing an extra tick: Run(1.0) makes 50 ticks
        // and Run(0.1) makes 5.
        for (double time = 0.0; time < seconds - 1e-9; time += kFrame) {
            engine.Tick(kFrame);
        }
    }

    // Looks only at direct children of the game root and compares names, so an effect nested
    // deeper or renamed would not be counted.
    int Effects() {
        engine::Transform* root = parents->GetParent();
        int count = 0;
        for (int index = 0; index < root->ChildCount(); ++index) {
            count += root->GetChild(index)->GetSceneObject()->Name() == "EnemySpawnEffect" ? 1 : 0;
        }
        return count;
    }
    template <class T>
    int CountOf() {
        // Asks the pool about each entity index below the world size. An index without the
        // component adds nothing, so the result is the number of entities with T, whichever
        // factory made them.
        int count = 0;
        for (int entity = 0; entity < ecs->CurrentWorld().GetWorldSize(); ++entity) {
            count += ecs->GetPool<T>()->Has(entity) ? 1 : 0;
        }
        return count;
    }
    // Needs an entity that is alive and has a TransformComponent, so the tests call it only after
    // the spawn has completed.
    Vector3 PositionOf(engine::PackedEntity packed) {
        return ecs->GetPool<TransformComponent>()
            ->Get(ecs->UnpackEntity(packed))
            .Transform()
            ->Position();
    }

    // Members are initialised in the order they are declared, and later ones take earlier ones as
    // arguments, so a provider has to stand above the factories that receive it. The engine comes
    // first and is therefore destroyed last, after all the services and factories below it.
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<TestAddressableService> assets = std::make_shared<TestAddressableService>();
    std::shared_ptr<GameParentProvider> parents = std::make_shared<GameParentProvider>();
    // Ended by Dispose, as the scene's container ends it.
    std::shared_ptr<SceneLifetime> lifetime =
        std::make_shared<SceneLifetime>(std::make_shared<SceneService>());
    std::shared_ptr<LevelProvider> levelProvider = std::make_shared<LevelProvider>();
    std::shared_ptr<TransformComponentProvider> transforms =
        std::make_shared<TransformComponentProvider>(ecs);
    std::shared_ptr<SceneObjectComponentProvider> sceneObjects =
        std::make_shared<SceneObjectComponentProvider>(ecs);
    std::shared_ptr<AnimatorComponentProvider> animators =
        std::make_shared<AnimatorComponentProvider>(ecs);
    std::shared_ptr<NavigationAgentComponentProvider> agents =
        std::make_shared<NavigationAgentComponentProvider>(ecs);
    std::shared_ptr<MovementSpeedParametersProvider> speeds =
        std::make_shared<MovementSpeedParametersProvider>(ecs);
    std::shared_ptr<HealthParametersProvider> healths =
        std::make_shared<HealthParametersProvider>(ecs);
    std::shared_ptr<LevelFactory> levelFactory = std::make_shared<LevelFactory>(
        assets, parents, std::make_shared<LevelEntityProvider>(ecs, sceneObjects, transforms));
    std::shared_ptr<HeroFactory> heroFactory = std::make_shared<HeroFactory>(
        assets,
        std::make_shared<HeroEntityProvider>(ecs, transforms, sceneObjects, animators, agents,
                                             speeds, healths),
        parents);
    std::shared_ptr<EnemyFactory> enemyFactory = std::make_shared<EnemyFactory>(
        levelProvider, assets,
        std::make_shared<EnemyEntityProvider>(ecs, transforms, sceneObjects, animators, agents,
                                              speeds, healths),
        parents, std::make_shared<EnemySpawnEffectFactory>(assets, parents, lifetime),
        std::make_shared<EnemyConfigProvider>(assets), lifetime);
    std::shared_ptr<BehaviorTreeAsset> heroTree = std::make_shared<BehaviorTreeAsset>();
    std::shared_ptr<BehaviorTreeAsset> enemyTree = std::make_shared<BehaviorTreeAsset>();
    std::vector<std::shared_ptr<engine::SceneObject>> levelTemplates;
};

TEST_F(FactoriesTest, TheLevelAndTheHeroArePlacedUnderTheGameRootWithTheirEntities) {
    assets->PutTemplate("Level", LevelJson({{1, 0, 1}}).c_str());
    engine::Task<engine::Ref<LevelMediator>> level = levelFactory->SpawnAsync();
    RunUntilDone(level);
    ASSERT_TRUE(level.Result());
    EXPECT_EQ(level.Result()->GetTransform()->Parent(), parents->GetParent());
    EXPECT_EQ(CountOf<BlockTag>(), 2);
    EXPECT_FALSE(levelProvider->Level().Value()) << "registering is the caller's step";

    // No level is registered at this point. The hero factory is built without the level provider
    // and uses the position passed in.
    engine::Task<engine::PackedEntity> hero = heroFactory->SpawnAsync(Vector3(3, 0, -2));
    RunUntilDone(hero);
    const int entity = ecs->UnpackEntity(hero.Result());
    EXPECT_TRUE(ecs->GetPool<HeroTag>()->Has(entity));
    // Compared by address: the event must carry the very tree put under HeroBehaviorTree, not an
    // equal copy.
    EXPECT_EQ(ecs->GetPool<BehaviorTreeLaunchEvent>()->Get(entity).BehaviorTreeAsset,
              heroTree.get());
    engine::Transform* transform =
        ecs->GetPool<TransformComponent>()->Get(entity).Transform().Get();
    EXPECT_EQ(transform->Position(), Vector3(3, 0, -2));
    EXPECT_EQ(transform->Parent(), parents->GetParent());
}

TEST_F(FactoriesTest, ASpawnEffectStandsWhenItsTaskCompletesAndGoesTwoSecondsLater) {
    // With no load frames the template request finishes within the call, so the task is complete
    // before any tick and the effect's lifetime starts at a known moment.
    assets->SetLoadFrames(0);
    EnemySpawnEffectFactory factory(assets, parents, lifetime);
    engine::Task<> spawn = factory.SpawnAsync(Vector3(4, 0, 5));
    ASSERT_TRUE(spawn.IsCompleted());
    ASSERT_EQ(Effects(), 1);
    EXPECT_EQ(parents->GetParent()->GetChild(0)->Position(), Vector3(4, 0, 5));
    // 95 frames end at 1.9 s and ten more at 2.1 s, so the two checks bracket the 2 s lifetime
    // with 0.1 s on each side and do not depend on the exact frame of removal.
    Run(1.9);
    EXPECT_EQ(Effects(), 1);
    Run(0.2);
    EXPECT_EQ(Effects(), 0);
}

TEST_F(FactoriesTest, ASecondSpawnTakesThePointTheFirstDoesNotHold) {
    const Vector3 a(5, 0, 0);
    const Vector3 b(-5, 0, 0);
    RegisterLevel({a, b});
    // A pick that ignored the held point could still land on the other one by luck. With an even
    // draw that is one chance in two per seed, so passing all eight seeds by luck would be 1 in
    // 256.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::InitState(seed);
        engine::Task<engine::PackedEntity> first =
            enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
        // Puts the first spawn one frame ahead, so with equal delays it is finished when the
        // second completes, as the assertion below expects.
        engine.Tick(kFrame);
        engine::Task<engine::PackedEntity> second =
            enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
        RunUntilDone(second);
        ASSERT_TRUE(first.IsCompleted());
        const Vector3 firstAt = PositionOf(first.Result());
        const Vector3 secondAt = PositionOf(second.Result());
        // Either order is right, as the seed decides which point goes first. The enemies of
        // earlier seeds still stand on both points, yet both are taken again: a point is held by a
        // spawn under way, not by an enemy standing there.
        EXPECT_TRUE((firstAt == a && secondAt == b) || (firstAt == b && secondAt == a))
            << "seed " << seed;
    }
}

TEST_F(FactoriesTest, ASpawnCancelledInItsDelayPlacesNothingAndFreesItsPoint) {
    RegisterLevel({{2, 0, 3}});
    engine::CancellationTokenSource wave;
    engine::Task<engine::PackedEntity> cancelled =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, wave.Token());
    // Half of the 2 s delay: the effect stands, but the enemy has not been placed yet.
    Run(1.0);
    ASSERT_EQ(Effects(), 1);
    wave.Cancel();
    engine.Tick(kFrame);
    ASSERT_TRUE(cancelled.IsCanceled());

    // The only point is free again at once: the next spawn shows its effect beside the first one.
    engine::Task<engine::PackedEntity> next =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_EQ(Effects(), 2);
    // The cancelled spawn's effect still goes 2 s after it appeared.
    Run(0.9);
    // Since the first spawn was asked for, 1.0 + 0.02 + 0.04 + 0.9 = 1.96 s have passed, so its
    // effect cannot be 2 s old yet. The next 0.1 s makes it 2.06 s, while the second effect is
    // only about 1 s old and stays.
    EXPECT_EQ(Effects(), 2);
    Run(0.1);
    EXPECT_EQ(Effects(), 1);

    RunUntilDone(next);
    EXPECT_EQ(PositionOf(next.Result()), Vector3(2, 0, 3));
    EXPECT_EQ(CountOf<EnemyTag>(), 1);
    // One request for two spawns: the cancelled one ended in its delay, before it got as far as
    // the config.
    EXPECT_EQ(assets->RequestsOf("Enemy_1_config"), 1);
}

// However far a spawn has got when its scene's run ends or its caller's token is cancelled
// (asked for after the end, waiting for a point, loading its effect, in its delay, loading the
// kind's assets, loading its tree with the copy made), it ends cancelled and leaves no enemy and
// no entity behind.
TEST_F(FactoriesTest, ASpawnWhoseRunEndsOrWhoseTokenIsCancelledPlacesNothingAtAnyStep) {
    // Listed in the order a spawn reaches them, with Asked standing for an end that comes before
    // the spawn is asked for. The trace prints the index, so a failure that "ends it at 3" is the
    // Delay case.
    enum class EndAt { Asked, PointWait, EffectLoad, Delay, KindLoads, TreeLoad };
    // Loads have to last several frames, or the loading steps would be over before a test could
    // end the spawn inside them.
    assets->SetLoadFrames(3);
    RegisterLevel({{2, 0, 3}});
    for (const bool byToken : {false, true}) {
        for (const EndAt end : {EndAt::Asked, EndAt::PointWait, EndAt::EffectLoad, EndAt::Delay,
                                EndAt::KindLoads, EndAt::TreeLoad}) {
            SCOPED_TRACE(std::string(byToken ? "the caller's token" : "the run") + " ends it at " +
                         std::to_string(static_cast<int>(end)));
            // Each of the twelve cases gets its own run, factory and token source, because a
            // disposed run or a cancelled source stays ended. The game root is shared, so an
            // object left behind by one case would also spoil the next.
            auto run = std::make_shared<SceneLifetime>(std::make_shared<SceneService>());
            const std::shared_ptr<EnemyFactory> factory = MakeEnemyFactory(run);
            engine::CancellationTokenSource caller;
            const auto endIt = [&] {
                if (byToken) {
                    caller.Cancel();
                } else {
                    run->Dispose();
                }
            };
            // Request counts grow through all the cases, so a load is recognised by a rise above
            // the count taken here, not by a fixed number.
            const int configLoads = assets->RequestsOf("Enemy_1_config");
            const int treeLoads = assets->RequestsOf("skeleton-tree");
            std::vector<engine::Task<engine::PackedEntity>> spawns;
            if (end == EndAt::Asked) {
                endIt();
            }
            // The level has a single point, so this spawn takes it and the one below has to wait.
            // Both are kept in the list, and both must end cancelled.
            if (end == EndAt::PointWait) {
                spawns.push_back(factory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, caller.Token()));
            }
            spawns.push_back(factory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, caller.Token()));
            if (end == EndAt::EffectLoad) {
                engine.Tick(kFrame);
                ASSERT_EQ(Effects(), 0) << "still loading";
            } else if (end == EndAt::PointWait || end == EndAt::Delay) {
                // One second lies inside the first spawn's 2 s delay, so in the PointWait case the
                // second spawn cannot have had its turn yet.
                Run(1.0);
            } else if (end == EndAt::KindLoads || end == EndAt::TreeLoad) {
                const bool kind = end == EndAt::KindLoads;
                const std::string key = kind ? "Enemy_1_config" : "skeleton-tree";
                const int before = kind ? configLoads : treeLoads;
                // The asset request itself marks the step: ticking stops in the frame that makes
                // it, while the load is still under way. The bound of 500 frames is 10 s, well
                // past the 2 s delay.
                for (int frame = 0; frame < 500 && assets->RequestsOf(key) == before; ++frame) {
                    engine.Tick(kFrame);
                }
                ASSERT_GT(assets->RequestsOf(key), before);
            }
            // In the Asked case this ends the same run or token a second time, so ending has to
            // bear being repeated.
            endIt();
            // Four seconds outlast both the 2 s delay and the 2 s an effect stays. An enemy
            // spawned in spite of the end would be standing by now, and an effect left to run out
            // is gone.
            Run(4.0);
            for (const auto& spawn : spawns) {
                EXPECT_TRUE(spawn.IsCanceled());
            }
            EXPECT_EQ(CountOf<EnemyTag>(), 0);
            EXPECT_EQ(parents->GetParent()->ChildCount(), 0) << "no enemy, and no effect left";
        }
    }
}

// The copy is made before its tree loads; when it goes meanwhile (its scene's end destroys it)
// and the spawn is then ended, the spawn ends cancelled without reaching the freed copy (the
// address sanitizer watches the reach).
TEST_F(FactoriesTest, ASpawnEndedAfterItsCopyWentDuringTheTreeLoadReachesNothingFreed) {
    // Three load frames leave room for the tick that frees the copy while the tree is still
    // loading. With instant loads the spawn would finish first and the case would never arise.
    assets->SetLoadFrames(3);
    RegisterLevel({{2, 0, 3}});
    for (const bool byToken : {false, true}) {
        SCOPED_TRACE(byToken ? "the caller's token ends it" : "the run ends it");
        auto run = std::make_shared<SceneLifetime>(std::make_shared<SceneService>());
        const std::shared_ptr<EnemyFactory> factory = MakeEnemyFactory(run);
        engine::CancellationTokenSource caller;
        const int treeLoads = assets->RequestsOf("skeleton-tree");
        engine::Task<engine::PackedEntity> spawn =
            factory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, caller.Token());
        for (int frame = 0; frame < 500 && assets->RequestsOf("skeleton-tree") == treeLoads;
             ++frame) {
            engine.Tick(kFrame);
        }
        ASSERT_GT(assets->RequestsOf("skeleton-tree"), treeLoads);

        engine::Transform* root = parents->GetParent();
        engine::SceneObject* copy = nullptr;
        // Searched by name, since the root can hold a spawn effect beside the enemy.
        for (int index = 0; index < root->ChildCount(); ++index) {
            if (root->GetChild(index)->GetSceneObject()->Name() == "Skeleton") {
                copy = root->GetChild(index)->GetSceneObject();
            }
        }
        ASSERT_NE(copy, nullptr) << "the copy stands while its tree loads";
        // From the next tick on this pointer dangles, so nothing below may read through it.
        engine::Object::Destroy(copy);
        engine.Tick(kFrame);  // the copy is freed at this frame's end
        ASSERT_FALSE(spawn.IsCompleted()) << "the tree is still loading";

        if (byToken) {
            caller.Cancel();
        } else {
            run->Dispose();
        }
        Run(1.0);
        EXPECT_TRUE(spawn.IsCanceled());
        EXPECT_EQ(CountOf<EnemyTag>(), 0);
        EXPECT_EQ(parents->GetParent()->ChildCount(), 0);
    }
}

TEST_F(FactoriesTest, PointsAtOnePositionAreOnePointAndASpawnWaitsWhileEveryPointIsLocked) {
    // Two level points with equal coordinates. If they counted as two, the second spawn would
    // start on the other one and two effects would stand after a second.
    RegisterLevel({{2, 0, 3}, {2, 0, 3}});
    engine::Task<engine::PackedEntity> first =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
    engine::Task<engine::PackedEntity> second =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
    engine::CancellationTokenSource wave;
    engine::Task<engine::PackedEntity> given =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, wave.Token());
    Run(1.0);
    EXPECT_EQ(Effects(), 1) << "the other spawns wait for the point";
    wave.Cancel();
    engine.Tick(kFrame);
    EXPECT_TRUE(given.IsCanceled()) << "a cancelled token ends the wait for a point";

    // The second spawn gets the point only when the first lets go of it, and then has its own 2 s
    // delay ahead, so it cannot be done at the moment the first completes.
    RunUntilDone(first);
    EXPECT_FALSE(second.IsCompleted());
    RunUntilDone(second);
    EXPECT_EQ(PositionOf(second.Result()), Vector3(2, 0, 3));
    // Both enemies stand at the same position, and the cancelled third spawn adds none.
    EXPECT_EQ(CountOf<EnemyTag>(), 2);
}

TEST_F(FactoriesTest, FailuresReachTheCaller) {
    // Generic, because level and enemy spawns return tasks of different types. The early return is
    // needed as std::rethrow_exception must not be given a null pointer. Any other exception type
    // gives false instead of escaping into the test.
    const auto isInvalidOperation = [](const auto& task) {
        if (!task.IsFaulted()) {
            return false;
        }
        try {
            std::rethrow_exception(task.Exception());
        } catch (const engine::InvalidOperationException&) {
            return true;
        } catch (...) {
            return false;
        }
    };

    // No level has been registered in this fixture, so the spawn faults within the call and the
    // check needs no tick before it.
    engine::Task<engine::PackedEntity> noLevel =
        enemyFactory->SpawnAsync(EnemyType::Skeleton_v1, 2.0f, {});
    EXPECT_TRUE(isInvalidOperation(noLevel));

    // A level without a LevelMediator can be copied, but the copy has no view to return.
    assets->PutTemplate("Level", R"({"name": "Level"})");
    engine::Task<engine::Ref<LevelMediator>> level = levelFactory->SpawnAsync();
    RunUntilDone(level);
    EXPECT_TRUE(isInvalidOperation(level));
    // Destroyed objects go at the end of a frame, so the root is empty only after one more tick.
    engine.Tick(kFrame);
    EXPECT_EQ(parents->GetParent()->ChildCount(), 0) << "the copy without its view goes";

    // A tree key that holds something else: the hero stands without an entity.
    assets->Put("HeroBehaviorTree", std::make_shared<engine::Material>("NotATree"));
    engine::Task<engine::PackedEntity> hero = heroFactory->SpawnAsync(Vector3(0, 0, 0));
    RunUntilDone(hero);
    EXPECT_TRUE(isInvalidOperation(hero));
    EXPECT_EQ(CountOf<HeroTag>(), 0);
}

}  // namespace
}  // namespace CodeBase

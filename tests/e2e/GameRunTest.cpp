// Whole runs of the game, driven through the engine's input path as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Commands/ICommandDependencyInjector.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemyLeapAttackNotificationEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Effects/IEnemySpawnEffectFactory.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Configs/Enemies/IEnemyConfigProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/Logic/General/BehaviorTrees/Nodes/Actions/SpawnEnemyNode.h"
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"
#include "CodeBase/Logic/General/Views/Actors/EnemyMediator.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "engine/core/Log.h"
#include "engine/ecs/Filter.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"

namespace CodeBase {
namespace {

using Testing::GameHarness;

// Frames in one simulated second. The harness counts in frames, so 5 * kSecond is a limit of 300
// frames, whatever the real time taken.
constexpr int kSecond = 60;

bool Flag(GameHarness& game, auto get) {
    auto observer = get(game);
    return observer && observer->Value();
}

// A missing observer counts as no fight, so this can be polled before the scene has one and across
// a scene change.
bool InFight(GameHarness& game) {
    auto fight = game.Resolve<IMainSceneFightObserver>();
    return fight && fight->IsFight().Value();
}

bool Defeated(GameHarness& game) {
    auto defeat = game.Resolve<IMainSceneDefeatObserver>();
    return defeat && defeat->IsDefeat().Value();
}

// Waits for the start window's play button and presses it.
void Play(GameHarness& game) {
    // A failed ASSERT returns from Play only, not from the test that called it; the caller's later
    // checks still run.
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); }, 5 * kSecond))
        << "the start window opens by itself";
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_TRUE(game.RunUntil([&] { return InFight(game); }, 5 * kSecond)) << "play spawns the hero";
}

// The tag's value is ignored; the argument only carries the type to filter by. The ECS service
// comes from the project container, so the count does not depend on which scene container is
// current.
int CountWith(GameHarness& game, auto tag) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto filter = ecs->GetFilter<decltype(tag)>().End();
    return filter->GetEntitiesCount();
}

TEST(GameRun, PlayStartsTheFightAndOpensTheHeadsUpDisplay) {
    // Declared before the harness, so it also captures what is logged while the game starts up.
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    EXPECT_EQ(CountWith(game, HeroTag{}), 1);
    auto hud = game.Resolve<IHUDWindow>();
    // Stops the test here on null, because the next line dereferences it.
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(game.RunUntil([&] { return hud->IsOpened().Value(); }, 5 * kSecond));
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 1);
    EXPECT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond))
        << "the first wave spawns its skeleton";
    // The failure text shows the first captured entry of whatever level, which need not be the
    // error itself; the empty check keeps front() from being called on an empty list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

TEST(GameRun, AnIdleHeroIsDefeatedAndPlayAgainReloadsTheMainScene) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    // An upper limit of 14400 frames; the run goes on as soon as the hero is defeated.
    ASSERT_TRUE(game.RunUntil([&] { return Defeated(game); }, 240 * kSecond)) << "the skeletons kill a hero who stands still";
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("ReloadButton").has_value(); }, 5 * kSecond))
        << "the defeat window opens";
    // Holding the old container keeps its address from being reused, so a different pointer below
    // really means a new container.
    auto oldContainer = game.SceneContainer();
    ASSERT_TRUE(game.Tap("ReloadButton"));
    // 120 frames leave room for the 30-frame delay and the switch itself. The null check skips
    // frames in which no scene container exists.
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneContainer() && game.SceneContainer() != oldContainer; }, 2 * kSecond))
        << "the button reloads Main after half a second";
    EXPECT_FALSE(InFight(game));
    EXPECT_EQ(CountWith(game, HeroTag{}), 0) << "the new scene starts without a hero";
    // A second full start shows that the reloaded scene can be played, not merely that it loaded.
    Play(game);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

// Enemy objects in the active scene, inactive ones included.
int EnemyObjectsInScene() {
    int count = 0;
    for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        count += static_cast<int>(root->GetComponentsInChildren<EnemyMediator>(true).size());
    }
    return count;
}

// Counts the object itself and then, depth first, all its descendants. Names must match exactly,
// and a match inside a match counts too: an X holding two children named X gives 3.
int ObjectsNamed(engine::SceneObject& object, std::string_view name) {
    int count = object.Name() == name ? 1 : 0;
    engine::Transform* transform = object.GetTransform();
    for (int index = 0; index < transform->ChildCount(); ++index) {
        count += ObjectsNamed(*transform->GetChild(index)->GetSceneObject(), name);
    }
    return count;
}

// Objects named `name` in the active scene.
int ObjectsInScene(std::string_view name) {
    int count = 0;
    for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        count += ObjectsNamed(*root, name);
    }
    return count;
}

// Deals every enemy (or the hero) a lethal blow through the damage path.
template <class Tag>
void Strike(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto damage = ecs->GetPool<TakeDamageEvent>();
    // The filter asks for the tag alone, so adding the damage event does not change which entities
    // it matches during the loop.
    for (int entity : *ecs->GetFilter<Tag>().End()) {
        // An entity already carrying a damage event keeps that one and does not get the 100
        // points.
        if (!damage->Has(entity)) {
            damage->Add(entity).Damage = 100;
        }
    }
}

TEST(GameRun, WorkInFlightAtPlayAgainLeavesTheNextRunAsAFreshOne) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    Strike<HeroTag>(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("ReloadButton").has_value(); }, 10 * kSecond));

    // Two summons of the skeleton king's tree, started 1.8 s and 0.5 s before PLAY AGAIN: the
    // first would end during the reload's half second, the second after the switch. Their
    // summoner, an entity of the old world with nothing on it, lives until that world goes.
    SpawnEnemyNode summon;
    auto oldWorld = game.ProjectContainer()->Resolve<IEcsService>();
    auto treeContainer = game.SceneContainer()->CreateChild();
    treeContainer->BindInstance(oldWorld->PackEntity(oldWorld->AddEntity()));
    summon.GetNodeType().inject(*treeContainer, &summon);
    summon.Update();
    game.Step(13 * kSecond / 10);
    summon.Update();
    game.Step(kSecond / 2);

    auto oldContainer = game.SceneContainer();
    auto spawnEffects = game.Resolve<IEnemySpawnEffectFactory>();
    auto leapWarnings = game.Resolve<IEnemyLeapAttackNotificationEffectFactory>();
    ASSERT_TRUE(game.Tap("ReloadButton"));
    auto& loading = game.ProjectContainer()->Resolve<ISceneService>()->IsSceneLoading();
    ASSERT_TRUE(game.RunUntil([&] { return !loading.Value(); }, kSecond)) << "the switch is requested";
    ASSERT_EQ(game.SceneContainer(), oldContainer) << "and happens at the next frame's start";
    // A spawn effect and a leap warning asked for in the old scene's last frame, with their
    // templates dropped from the cache so that the loads end only after the switch.
    auto assets = game.ProjectContainer()->Resolve<IAddressableService>();
    assets->ReleaseAsset(AddressableConstants::EnemySpawnEffect);
    assets->ReleaseAsset(AddressableConstants::EnemyLeapAttackNotificationEffect);
    spawnEffects->SpawnAsync(engine::Vector3(1, 0, 1)).Forget();
    leapWarnings->SpawnAsync(engine::Vector3(1, 0, 1), engine::Quaternion::Identity(), 1.0f).Forget();
    spawnEffects.reset();
    leapWarnings.reset();
    game.Step();
    ASSERT_NE(game.SceneContainer(), oldContainer);
    oldContainer.reset();
    game.Step();
    EXPECT_EQ(ObjectsInScene("EnemySpawnEffect"), 0);
    EXPECT_EQ(ObjectsInScene("EnemyLeapAttackNotificationEffect"), 0);

    game.Step(2 * kSecond);  // past the end of the later summon
    EXPECT_EQ(CountWith(game, EnemyTag{}), 0) << "a fresh run has no enemy before PLAY";
    EXPECT_EQ(EnemyObjectsInScene(), 0);
    EXPECT_EQ(ObjectsInScene("EnemySpawnEffect"), 0);

    Play(game);
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    ASSERT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond));
    game.Step(kSecond);
    EXPECT_EQ(CountWith(game, EnemyTag{}), 1) << "wave 1 has one skeleton";
    EXPECT_EQ(EnemyObjectsInScene(), 1);
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    EXPECT_EQ(ecs->GetFilter<EnemyTag>().Inc<HealthParameters>().End()->GetEntitiesCount(), 1)
        << "every enemy can be damaged";
    Strike<EnemyTag>(game);
    EXPECT_TRUE(game.RunUntil([&] { return waves->CurrentWaveNumber().Value() >= 2; }, 10 * kSecond))
        << "killing wave 1's skeleton ends the wave";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

// A wave's spawns that no owner ends (started with a token nobody cancels, as no runner or
// summoner of theirs watches them) are in flight at PLAY AGAIN: one in its tree load, one in its
// delay until the reload's half second, one in its delay until after the switch. The run's end
// ends them all: nothing of them reaches the new scene or its entity world, and the new run plays.
TEST(GameRun, AWavesSpawnsInFlightAtPlayAgainEndWithTheRun) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    ASSERT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond))
        << "wave 1's skeleton: a first skeleton's effect, configuration and template are loaded";
    Strike<EnemyTag>(game);
    Strike<HeroTag>(game);
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.ScreenCentreOf("ReloadButton") && EnemyObjectsInScene() == 0; },
        10 * kSecond));

    // Wave 3's three skeletons, each step run on its own so that all three are in flight.
    CompositeCommand::CommandArray wave = *EnemyWavesConstants::Wave_3().Commands;
    game.Resolve<ICommandDependencyInjector>()->Inject(wave);
    std::vector<std::shared_ptr<ICommand>> spawns;
    for (const std::shared_ptr<ICommand>& command : wave) {
        if (std::dynamic_pointer_cast<SpawnEnemyCommand>(command)) {
            spawns.push_back(command);
        }
    }
    ASSERT_EQ(spawns.size(), 3u);
    // The tree is loaded anew, so the first spawn's tree load lasts into the next frame.
    const std::string tree = game.Resolve<IEnemyConfigProvider>()
                                 ->GetConfigAsync(EnemyType::Skeleton_v1)
                                 .Result()
                                 ->BehaviorTreeReference()
                                 .AssetGUID();
    // Each spawn waits 2 s after its effect appears. At PLAY AGAIN the first has 0.2 s of its
    // wait left, the second 0.6 s, the third 1.5 s.
    std::vector<engine::Task<>> inFlight;
    inFlight.push_back(spawns[0]->ExecuteAsync({}));
    game.Step(4 * kSecond / 10);
    inFlight.push_back(spawns[1]->ExecuteAsync({}));
    game.Step(9 * kSecond / 10);
    inFlight.push_back(spawns[2]->ExecuteAsync({}));
    game.Step(kSecond / 2 - 1);
    ASSERT_EQ(ObjectsInScene("EnemySpawnEffect"), 3) << "each spawn shows its effect";

    const auto reload = game.ScreenCentreOf("ReloadButton");
    ASSERT_TRUE(reload);
    game.Input().PressPointer(*reload);
    game.Step();
    game.Input().ReleasePointer(*reload);
    game.ProjectContainer()->Resolve<IAddressableService>()->ReleaseAsset(tree);
    auto oldContainer = game.SceneContainer();
    // A hitch: a frame of a third of a second, the longest the engine passes on. The first
    // spawn's wait ends in it, before the release's click, and its copy stands while its tree
    // loads.
    game.Engine().Tick(1.0 / 3.0);
    ASSERT_TRUE(game.ProjectContainer()->Resolve<ISceneService>()->IsSceneLoading().Value())
        << "PLAY AGAIN was pressed";
    ASSERT_EQ(EnemyObjectsInScene(), 1) << "the first spawn's copy waits for its tree";

    ASSERT_TRUE(game.RunUntil([&] { return game.SceneContainer() != oldContainer; }, kSecond))
        << "the button reloads Main after half a second";
    oldContainer.reset();
    int enemies = 0;
    int enemyObjects = 0;
    int effects = 0;
    game.RunUntil(
        [&] {
            enemies = std::max(enemies, CountWith(game, EnemyTag{}));
            enemyObjects = std::max(enemyObjects, EnemyObjectsInScene());
            effects = std::max(effects, ObjectsInScene("EnemySpawnEffect"));
            return false;
        },
        2 * kSecond);  // past the end of the last spawn's wait
    EXPECT_EQ(enemies, 0) << "no entity of the old waves in the new world";
    EXPECT_EQ(enemyObjects, 0) << "no enemy of the old waves in the new scene";
    EXPECT_EQ(effects, 0);
    for (const engine::Task<>& spawn : inFlight) {
        EXPECT_TRUE(spawn.IsCanceled());
    }

    Play(game);
    ASSERT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond));
    game.Step(kSecond);
    EXPECT_EQ(CountWith(game, EnemyTag{}), 1) << "wave 1 has one skeleton";
    EXPECT_EQ(EnemyObjectsInScene(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

// Presses the attack joystick and releases it aimed at the nearest enemy's screen position.
void AttackNearest(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto enemies = ecs->GetFilter<EnemyTag>().Inc<TransformComponent>().End();
    auto heroes = ecs->GetFilter<HeroTag>().Inc<TransformComponent>().End();
    auto transforms = ecs->GetPool<TransformComponent>();
    engine::Camera* camera = engine::Camera::Main();
    // Both filters must be non-empty: the hero is read by index 0, and without an enemy there
    // would be no target position.
    if (heroes->GetEntitiesCount() == 0 || enemies->GetEntitiesCount() == 0 || !camera) {
        return;
    }
    const engine::Vector3 hero = transforms->Get((*heroes)[0]).Transform()->Position();
    engine::Vector3 nearest;
    // A starting value above the distances expected in the scene, so the first enemy replaces it.
    // On a tie the earlier enemy stays.
    float best = 1e9f;
    for (int enemy : *enemies) {
        const engine::Vector3 p = transforms->Get(enemy).Transform()->Position();
        if (engine::Vector3::Distance(p, hero) < best) {
            best = engine::Vector3::Distance(p, hero);
            nearest = p;
        }
    }
    // The aim is worked out on the screen, not in the world, because the joystick is dragged in
    // screen coordinates.
    const engine::Vector3 from = camera->WorldToScreenPoint(hero);
    const engine::Vector3 to = camera->WorldToScreenPoint(nearest);
    engine::Vector2 aim(to.x - from.x, to.y - from.y);
    // Hero and target project to the same point, so there is no direction to normalise; the
    // pointer has not been pressed yet.
    if (aim.Magnitude() < 1e-3f) {
        return;
    }
    aim = aim.Normalized();
    const auto centre = game.ScreenCentreOf("AttackJoystick");
    if (!centre) {
        return;
    }
    // The press gets a frame of its own at the centre, so that the following move is seen as a
    // drag from there.
    game.Input().PressPointer(*centre);
    game.Step();
    // A fixed drag of 60 screen units: an aim of (0.6, 0.8) puts the pointer 36 across and 48
    // along from the centre.
    game.Input().MovePointer(*centre + aim * 60.0f);
    game.Step(3);
    // Released at the dragged point, so letting go does not alter the aim. One attack takes 1 + 3
    // + 4 = 8 frames in all.
    game.Input().ReleasePointer(*centre + aim * 60.0f);
    game.Step(4);
}

TEST(GameRun, TheKnifeKillsTheFirstWaveAndTheNextWaveBegins) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    ASSERT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond));
    // The skeleton walks up to the hero; the hero stabs it whenever it is close.
    const bool secondWave = game.RunUntil(
        [&] {
            // AttackNearest steps the game itself, inside the condition. Its 8 frames fit between
            // two multiples of 20: an attack begun at frame 40 is over by 48, well before 60.
            if (game.Engine().FrameCount() % 20 == 0) {
                AttackNearest(game);
            }
            return waves->CurrentWaveNumber().Value() >= 2;
        },
        120 * kSecond);
    EXPECT_TRUE(secondWave) << "killing wave 1's skeleton starts wave 2";
    EXPECT_FALSE(Defeated(game));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

// Condenses the entities that have both a transform and health into one number for comparing runs.
// Each value is xored in and the hash multiplied, wrapping at 64 bits, so the order of entities
// matters as well as their state.
std::uint64_t Fingerprint(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto actors = ecs->GetFilter<TransformComponent>().Inc<HealthParameters>().End();
    auto transforms = ecs->GetPool<TransformComponent>();
    auto health = ecs->GetPool<HealthParameters>();
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) { hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
    for (int entity : *actors) {
        const engine::Vector3 p = transforms->Get(entity).Transform()->Position();
        // Rounds to thousandths, so smaller differences mostly vanish: 1.2344 becomes 1234. Height
        // is left out.
        mix(std::lround(p.x * 1000.0f));
        mix(std::lround(p.z * 1000.0f));
        mix(health->Get(entity).CurrentHealth);
    }
    return hash;
}

// Plays the same input twice with the same seed and frame time and compares the final states,
// without expecting any particular value.
TEST(GameRun, ARunWithAFixedSeedAndFrameTimeEndsInTheSameStateEveryTime) {
    auto run = [] {
        // A new game for each call, destroyed on return, so the two runs share no harness.
        GameHarness game(GameHarness::Options{false, 1234, 1.0 / 60.0});
        Play(game);
        game.Input().PressKey(engine::KeyCode::D);
        game.Step(2 * kSecond);
        game.Input().ReleaseKey(engine::KeyCode::D);
        game.RunUntil(
            [&] {
                if (game.Engine().FrameCount() % 30 == 0) {
                    AttackNearest(game);
                }
                // Never satisfied on purpose: the run uses up its whole limit, and the result of
                // RunUntil is ignored.
                return false;
            },
            30 * kSecond);
        return Fingerprint(game);
    };
    EXPECT_EQ(run(), run());
}

TEST(GameRun, OnAPhoneTheButtonsAnswerTouches) {
    // The first option is the one that differs in kind from the seeded run above, true here and
    // false there; Play then has to work through the same taps.
    GameHarness game(GameHarness::Options{true, 1, 1.0 / 60.0});
    Play(game);
    EXPECT_EQ(CountWith(game, HeroTag{}), 1);
}

// The sixteenth wave reached fast: the game runs at 30 times its speed and every skeleton is
// struck down the frame after it appears, until the king is placed. From then on the hero is
// spared every blow (the damage meant for him is dropped before it lands), so only the king's own
// fate decides the run.
class KingFight {
public:
    KingFight() : ecs(game.ProjectContainer()->Resolve<IEcsService>()) {}

    // Plays to the king at normal speed and returns his entity, or -1.
    int PlayToTheKing() {
        Play(game);
        auto bosses = ecs->GetFilter<BossTag>().Inc<HealthParameters>().End();
        game.Engine().Settings().timeScale = 30.0f;
        const bool placed = game.RunUntil(
            [&] {
                StrikeTheSkeletons();
                return bosses->GetEntitiesCount() > 0;
            },
            1000 * kSecond);
        game.Engine().Settings().timeScale = 1.0f;
        return placed ? (*bosses)[0] : -1;
    }

    // One frame with the hero spared; true when a skeleton other than the king exists after it.
    bool Step() {
        auto damage = ecs->GetPool<TakeDamageEvent>();
        for (int hero : *heroes) {
            damage->Del(hero);
        }
        game.Step();
        return skeletons->GetEntitiesCount() > 0;
    }

    void StrikeTheSkeletons() {
        auto damage = ecs->GetPool<TakeDamageEvent>();
        for (int skeleton : *skeletons) {
            if (!damage->Has(skeleton)) {
                damage->Add(skeleton).Damage = 100;
            }
        }
    }

    GameHarness game;
    std::shared_ptr<IEcsService> ecs;
    std::shared_ptr<engine::Filter> heroes = ecs->GetFilter<HeroTag>().End();
    std::shared_ptr<engine::Filter> skeletons = ecs->GetFilter<EnemyTag>().Exc<BossTag>().End();
};

// Hit five times the king jumps away and summons two skeletons, placed 2 s later. Killed in any
// frame from just before the summon begins to the last before it lands (the skeletons land at the
// start of their frame, before its blows are dealt), the king takes his summons with him: no
// skeleton appears, the wave ends and the victory stands.
TEST(WholeRun, TheKingKilledAtAnyFrameOfHisSummonLeavesNoSkeletonAndTheVictoryStands) {
    // A first run finds the frames: hits one frame apart from frame `hit`; the summon begins at
    // the frame its spawn effects appear and lands at the frame its skeletons do.
    int hit = 0;
    int begins = 0;
    int lands = 0;
    // Blows of 1, every half second from frame `hit` until the summon begins: the king's escape
    // takes five that his tree sees apart.
    const auto hitsIn = [&](int frame) {
        return (frame - hit) % (kSecond / 2) == 0 && (begins == 0 || frame <= begins);
    };
    {
        KingFight fight;
        const int king = fight.PlayToTheKing();
        ASSERT_GE(king, 0) << "the sixteenth wave places the king";
        fight.game.Step(kSecond);
        hit = fight.game.Engine().FrameCount() + 1;
        auto damage = fight.ecs->GetPool<TakeDamageEvent>();
        const int effects = ObjectsInScene("EnemySpawnEffect");
        for (int frame = hit; frame < hit + 10 * kSecond && lands == 0; ++frame) {
            if (hitsIn(frame)) {
                damage->Add(king).Damage = 1;
            }
            const bool skeleton = fight.Step();
            if (begins == 0 && ObjectsInScene("EnemySpawnEffect") > effects) {
                begins = fight.game.Engine().FrameCount();
            }
            if (skeleton) {
                lands = fight.game.Engine().FrameCount();
            }
        }
        ASSERT_GT(begins, 0) << "the hit king summons";
        ASSERT_GT(lands, begins) << "and the summons land";
    }

    for (int death = begins - 1; death < lands; ++death) {
        SCOPED_TRACE("the king dies in frame " + std::to_string(death) + " (the summon begins in " +
                     std::to_string(begins) + " and lands in " + std::to_string(lands) + ")");
        KingFight fight;
        const int king = fight.PlayToTheKing();
        ASSERT_GE(king, 0);
        fight.game.Step(kSecond);
        ASSERT_EQ(fight.game.Engine().FrameCount() + 1, hit) << "the runs are the same";
        auto damage = fight.ecs->GetPool<TakeDamageEvent>();
        auto health = fight.ecs->GetPool<HealthParameters>();
        bool skeleton = false;
        // A blow landing in frame f is added after frame f - 1.
        for (int frame = hit; frame <= death + 3 * kSecond; ++frame) {
            if (frame == death) {
                damage->Add(king).Damage = health->Get(king).CurrentHealth;
            } else if (frame < death && hitsIn(frame)) {
                damage->Add(king).Damage = 1;
            }
            skeleton = fight.Step() || skeleton;
        }
        EXPECT_FALSE(skeleton) << "a summon landed after the king's death";
        EXPECT_TRUE(fight.game.Resolve<IMainSceneVictoryObserver>()->IsVictory().Value());
        EXPECT_FALSE(Defeated(fight.game));
        EXPECT_TRUE(fight.game.ScreenCentreOf("ReloadButton").has_value()) << "the victory window";
    }
}

}  // namespace
}  // namespace CodeBase

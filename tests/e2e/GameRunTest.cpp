// Whole runs of the game, driven through the engine's input path as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"

namespace CodeBase {
namespace {

using Testing::GameHarness;

constexpr int kSecond = 60;

bool Flag(GameHarness& game, auto get) {
    auto observer = get(game);
    return observer && observer->Value();
}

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
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); }, 5 * kSecond))
        << "the start window opens by itself";
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_TRUE(game.RunUntil([&] { return InFight(game); }, 5 * kSecond)) << "play spawns the hero";
}

int CountWith(GameHarness& game, auto tag) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto filter = ecs->GetFilter<decltype(tag)>().End();
    return filter->GetEntitiesCount();
}

TEST(GameRun, PlayStartsTheFightAndOpensTheHeadsUpDisplay) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    EXPECT_EQ(CountWith(game, HeroTag{}), 1);
    auto hud = game.Resolve<IHUDWindow>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(game.RunUntil([&] { return hud->IsOpened().Value(); }, 5 * kSecond));
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 1);
    EXPECT_TRUE(game.RunUntil([&] { return CountWith(game, EnemyTag{}) > 0; }, 15 * kSecond))
        << "the first wave spawns its skeleton";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

TEST(GameRun, AnIdleHeroIsDefeatedAndPlayAgainReloadsTheMainScene) {
    engine::LogCapture log;
    GameHarness game;
    Play(game);
    ASSERT_TRUE(game.RunUntil([&] { return Defeated(game); }, 240 * kSecond)) << "the skeletons kill a hero who stands still";
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenCentreOf("ReloadButton").has_value(); }, 5 * kSecond))
        << "the defeat window opens";
    auto oldContainer = game.SceneContainer();
    ASSERT_TRUE(game.Tap("ReloadButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneContainer() && game.SceneContainer() != oldContainer; }, 2 * kSecond))
        << "the button reloads Main after half a second";
    EXPECT_FALSE(InFight(game));
    EXPECT_EQ(CountWith(game, HeroTag{}), 0) << "the new scene starts without a hero";
    Play(game);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

// Presses the attack joystick and releases it aimed at the nearest enemy's screen position.
void AttackNearest(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto enemies = ecs->GetFilter<EnemyTag>().Inc<TransformComponent>().End();
    auto heroes = ecs->GetFilter<HeroTag>().Inc<TransformComponent>().End();
    auto transforms = ecs->GetPool<TransformComponent>();
    engine::Camera* camera = engine::Camera::Main();
    if (heroes->GetEntitiesCount() == 0 || enemies->GetEntitiesCount() == 0 || !camera) {
        return;
    }
    const engine::Vector3 hero = transforms->Get((*heroes)[0]).Transform()->Position();
    engine::Vector3 nearest;
    float best = 1e9f;
    for (int enemy : *enemies) {
        const engine::Vector3 p = transforms->Get(enemy).Transform()->Position();
        if (engine::Vector3::Distance(p, hero) < best) {
            best = engine::Vector3::Distance(p, hero);
            nearest = p;
        }
    }
    const engine::Vector3 from = camera->WorldToScreenPoint(hero);
    const engine::Vector3 to = camera->WorldToScreenPoint(nearest);
    engine::Vector2 aim(to.x - from.x, to.y - from.y);
    if (aim.Magnitude() < 1e-3f) {
        return;
    }
    aim = aim.Normalized();
    const auto centre = game.ScreenCentreOf("AttackJoystick");
    if (!centre) {
        return;
    }
    game.Input().PressPointer(*centre);
    game.Step();
    game.Input().MovePointer(*centre + aim * 60.0f);
    game.Step(3);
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

std::uint64_t Fingerprint(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto actors = ecs->GetFilter<TransformComponent>().Inc<HealthParameters>().End();
    auto transforms = ecs->GetPool<TransformComponent>();
    auto health = ecs->GetPool<HealthParameters>();
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) { hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ull; };
    for (int entity : *actors) {
        const engine::Vector3 p = transforms->Get(entity).Transform()->Position();
        mix(std::lround(p.x * 1000.0f));
        mix(std::lround(p.z * 1000.0f));
        mix(health->Get(entity).CurrentHealth);
    }
    return hash;
}

TEST(GameRun, ARunWithAFixedSeedAndFrameTimeEndsInTheSameStateEveryTime) {
    auto run = [] {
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
                return false;
            },
            30 * kSecond);
        return Fingerprint(game);
    };
    EXPECT_EQ(run(), run());
}

TEST(GameRun, OnAPhoneTheButtonsAnswerTouches) {
    GameHarness game(GameHarness::Options{true, 1, 1.0 / 60.0});
    Play(game);
    EXPECT_EQ(CountWith(game, HeroTag{}), 1);
}

}  // namespace
}  // namespace CodeBase

// Whole runs played to their end by a scripted player on three fingers, through the real input
// path: all sixteen waves and the king beaten, then the next run. Deterministic: a fixed seed and
// a fixed frame time. A run lasts about eleven minutes of game time, so these carry the label
// "long" and run on the optimised build (ctest --preset release-tests).
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "support/GameHarness.h"

namespace CodeBase {
namespace {

using Testing::GameHarness;
using Testing::ScriptedPlayer;

constexpr int kSecond = 60;
// A seed on which the scripted player wins; it wins on most.
constexpr std::uint64_t kSeed = 13;

GameHarness::Options Phone() {
    return GameHarness::Options{true, kSeed, 1.0 / kSecond};
}

int HeroHealth(GameHarness& game) {
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto heroes = ecs->GetFilter<HeroTag>().Inc<HealthParameters>().End();
    return heroes->GetEntitiesCount() > 0
               ? ecs->GetPool<HealthParameters>()->Get((*heroes)[0]).CurrentHealth
               : -1;
}

// Presses PLAY once the start window shows it, and waits for the fight and the joysticks.
void Play(GameHarness& game) {
    ASSERT_TRUE(
        game.RunUntil([&] { return game.ScreenCentreOf("PlayButton").has_value(); }, 5 * kSecond))
        << "the start window opens";
    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto hud = game.Resolve<IHUDWindow>();
            return hud && hud->IsOpened().Value() && game.ScreenCentreOf("AttackJoystick");
        },
        5 * kSecond))
        << "play starts the fight and opens the heads-up display";
}

// Plays the run to its end, at most half an hour of game time: a victory, whose window opens.
void PlayToTheEnd(GameHarness& game, ScriptedPlayer& player) {
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    auto victory = game.Resolve<IMainSceneVictoryObserver>();
    auto defeat = game.Resolve<IMainSceneDefeatObserver>();
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    auto kings = ecs->GetFilter<BossTag>().End();
    int lastWave = 0;
    bool kingSeen = false;
    std::ostringstream story;  // where the hero was hurt
    int health = HeroHealth(game);
    const bool ended = game.RunUntil(
        [&] {
            player.Play();
            if (const int wave = waves->CurrentWaveNumber().Value(); wave != lastWave) {
                EXPECT_EQ(wave, lastWave + 1) << "the waves come one after another";
                lastWave = wave;
            }
            kingSeen = kingSeen || (lastWave == 16 && kings->GetEntitiesCount() > 0);
            const int now = HeroHealth(game);
            if (now >= 0 && now < health) {
                story << " hurt in wave " << lastWave << " (" << player.Doing() << ")";
            }
            health = now;
            return victory->IsVictory().Value() || defeat->IsDefeat().Value();
        },
        30 * 60 * kSecond);
    ASSERT_TRUE(ended) << "the run ends within half an hour; it reached wave " << lastWave;
    ASSERT_TRUE(victory->IsVictory().Value())
        << "the player beats every wave; it fell in wave " << lastWave << ":" << story.str();
    EXPECT_FALSE(defeat->IsDefeat().Value());
    EXPECT_TRUE(kingSeen) << "the last wave is the skeleton king";
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 0);
    EXPECT_GT(HeroHealth(game), 0);
    EXPECT_GT(player.Strikes(), 0);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("VictoryWindow") != nullptr; }, 2 * kSecond))
        << "the victory window opens";
}

// Taps PLAY AGAIN on the window on top and checks that a new run begins from its start.
void PlayAgain(GameHarness& game, ScriptedPlayer& player) {
    player.LetGo();
    game.Step(3);
    auto oldScene = game.SceneContainer();
    ASSERT_TRUE(game.Tap("ReloadButton"));
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.SceneContainer() && game.SceneContainer() != oldScene; }, 2 * kSecond))
        << "PLAY AGAIN loads the main scene anew";
    EXPECT_FALSE(game.Resolve<IMainSceneFightObserver>()->IsFight().Value());
    ASSERT_NO_FATAL_FAILURE(Play(game));
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 1);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 16);
    EXPECT_EQ(HeroHealth(game), 6) << "a fresh hero";
    EXPECT_FALSE(game.Resolve<IMainSceneVictoryObserver>()->IsVictory().Value());
    EXPECT_FALSE(game.Resolve<IMainSceneDefeatObserver>()->IsDefeat().Value());
}

TEST(WholeRun, AScriptedPlayerWinsAllSixteenWavesAndPlayAgainStartsTheNextRun) {
    engine::LogCapture log;
    GameHarness game(Phone());
    ASSERT_NO_FATAL_FAILURE(Play(game));
    ScriptedPlayer player(game);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(game, player));
    EXPECT_EQ(game.Find("HUDWindow"), nullptr) << "and hides the heads-up display";
    ASSERT_NO_FATAL_FAILURE(PlayAgain(game, player));
    ScriptedPlayer next(game);
    auto waves = game.Resolve<IMainSceneEnemyWaves>();
    EXPECT_TRUE(game.RunUntil(
        [&] {
            next.Play();
            return waves->CurrentWaveNumber().Value() >= 2;
        },
        60 * kSecond))
        << "the next run plays: its first skeleton falls and the second wave begins";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().front().message);
}

TEST(WholeRun, ADefeatAfterTheVictoryOpensTheDefeatWindowOverTheVictoryWindow) {
    engine::LogCapture log;
    GameHarness game(Phone());
    ASSERT_NO_FATAL_FAILURE(Play(game));
    ScriptedPlayer player(game);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(game, player));

    // Nothing in the level can hurt the hero any more; the blow comes from outside the run.
    auto ecs = game.ProjectContainer()->Resolve<IEcsService>();
    const int hero = (*ecs->GetFilter<HeroTag>().End())[0];
    ecs->GetPool<TakeDamageEvent>()->Add(hero).Damage = HeroHealth(game);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("DefeatWindow") != nullptr; }, 2 * kSecond))
        << "the defeat window opens too";
    EXPECT_TRUE(game.Resolve<IMainSceneVictoryObserver>()->IsVictory().Value())
        << "the victory stays";
    EXPECT_TRUE(game.Resolve<IMainSceneDefeatObserver>()->IsDefeat().Value());
    EXPECT_EQ(game.Find("VictoryWindow"), nullptr) << "the window opened first is hidden";
    ASSERT_NO_FATAL_FAILURE(PlayAgain(game, player));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

}  // namespace
}  // namespace CodeBase

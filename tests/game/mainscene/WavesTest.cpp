// The wave script, the main scene's command injector and the wave runner.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Enemies/IEnemyFactory.h"
#include "CodeBase/Logic/General/Commands/SpawnEnemyCommand.h"
#include "CodeBase/Logic/General/Commands/WaitDestroyAllEnemiesCommand.h"
#include "CodeBase/Logic/General/Commands/WaitSecondsCommand.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneVictoryObserver.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Commands/MainSceneCommandDependencyInjector.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Enemies/MainSceneEnemyWaves.h"
#include "MainSceneDoubles.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameAwaitable.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// Places an EnemyTag entity once the delay has passed, as the real factory does after its spawn
// effect; the token is observed only during the delay.
class FakeEnemyFactory final : public IEnemyFactory {
public:
    explicit FakeEnemyFactory(std::shared_ptr<IEcsService> ecs) : _ecs(std::move(ecs)) {}

    engine::Task<engine::PackedEntity> SpawnAsync(EnemyType enemyType, float delay,
                                                  engine::CancellationToken token) override {
        // Passes a raw pointer to the factory, which must therefore outlive any spawn still in its
        // delay; the fixture's member does so for the tests.
        return Spawn(_ecs, this, enemyType, delay, std::move(token));
    }

    // One finished spawn: the game time at which the enemy was placed, and the delay that the
    // caller asked for.
    struct Placed {
        EnemyType type;
        float time;
        float delay;
    };
    std::vector<Placed> placed;

private:
    static engine::Task<engine::PackedEntity> Spawn(std::shared_ptr<IEcsService> ecs,
                                                    FakeEnemyFactory* self, EnemyType type,
                                                    float delay, engine::CancellationToken token) {
        co_await engine::Delay(delay, token);
        const int entity = ecs->AddEntity();
        ecs->GetPool<EnemyTag>()->Add(entity);
        // Recorded after the tag is added, so a test that sees this list grow can count on the
        // entity being an enemy already.
        self->placed.push_back({type, engine::Time::GameTime(), delay});
        co_return ecs->PackEntity(entity);
    }

    std::shared_ptr<IEcsService> _ecs;
};

// A wave's steps as the script reads: "wait 8", an enemy kind, "clear".
std::string Describe(const CompositeCommand& wave) {
    std::string text;
    // Wave 2, for example, reads "wait 4; Skeleton_v1; wait 2; Skeleton_v1; clear". A null command
    // fails all three casts and reads "an unknown step".
    for (const auto& command : *wave.Commands) {
        if (!text.empty()) {
            text += "; ";
        }
        if (auto* wait = dynamic_cast<WaitSecondsCommand*>(command.get())) {
            std::ostringstream seconds;
            // The stream drops trailing zeros, giving "8" where std::to_string would give
            // "8.000000" and break the expected texts.
            seconds << wait->Seconds();
            text += "wait " + seconds.str();
        } else if (auto* spawn = dynamic_cast<SpawnEnemyCommand*>(command.get())) {
            std::string name = "an unknown kind";
            // Looks the value up in the enum's name table. With no match the text stays "an
            // unknown kind", which no expected line contains.
            for (const auto& [key, value] : engine::EnumNames<EnemyType>::kValues) {
                name = value == spawn->Type() ? key : name;
            }
            text += name;
        } else if (dynamic_cast<WaitDestroyAllEnemiesCommand*>(command.get())) {
            text += "clear";
        } else {
            text += "an unknown step";
        }
    }
    return text;
}

TEST(WaveScript, EveryWaveRunsItsStepsInOrder) {
    // Adjacent literals join into one string, so waves 6, 8, 10 and 13 span two source lines yet
    // count as one entry each. Keep the commas right when editing: a lost one merges two waves.
    const char* const expected[16] = {
        "wait 8; Skeleton_v1; clear",
        "wait 4; Skeleton_v1; wait 2; Skeleton_v1; clear",
        "wait 4; Skeleton_v1; Skeleton_v1; Skeleton_v1; clear",
        "wait 4; Skeleton_v2; Skeleton_v1; Skeleton_v1; clear",
        "wait 4; Skeleton_v2; Skeleton_v1; wait 3; Skeleton_v2; Skeleton_v1; clear",
        "wait 4; Skeleton_v2; Skeleton_v2; wait 3; Skeleton_v1; Skeleton_v1; Skeleton_v1; "
        "Skeleton_v1; clear",
        "wait 4; Skeleton_v3; clear",
        "wait 4; Skeleton_v1; Skeleton_v3; Skeleton_v1; wait 4; Skeleton_v3; Skeleton_v2; "
        "Skeleton_v1; clear",
        "wait 4; Skeleton_v3; Skeleton_v3; wait 4; Skeleton_v2; Skeleton_v2; clear",
        "wait 4; Skeleton_v3; Skeleton_v3; wait 1; Skeleton_v1; Skeleton_v1; Skeleton_v1; "
        "Skeleton_v1; clear",
        "wait 4; Skeleton_v4; Skeleton_v1; Skeleton_v1; clear",
        "wait 4; Skeleton_v4; Skeleton_v4; wait 2; Skeleton_v3; Skeleton_v3; clear",
        "wait 4; Skeleton_v3; Skeleton_v3; wait 6; Skeleton_v1; Skeleton_v1; Skeleton_v1; "
        "Skeleton_v1; wait 6; Skeleton_v4; Skeleton_v4; clear",
        "wait 4; Skeleton_v5; Skeleton_v2; Skeleton_v2; clear",
        "wait 4; Skeleton_v3; Skeleton_v5; Skeleton_v3; wait 18; Skeleton_v4; Skeleton_v4; clear",
        "wait 4; Skeleton_v6; clear",
    };
    std::vector<CompositeCommand>& script = EnemyWavesConstants::MainEnemyWaves();
    // An ASSERT, since the loop indexes expected by the script's size and would read past the
    // array if the script were longer.
    ASSERT_EQ(script.size(), 16u);
    for (std::size_t i = 0; i < script.size(); ++i) {
        EXPECT_EQ(Describe(script[i]), expected[i]) << "wave " << i + 1;
    }
    // Repeated calls return the same vector, whereas the Wave_N functions checked next build their
    // commands anew at each call.
    EXPECT_EQ(&EnemyWavesConstants::MainEnemyWaves(), &script);

    const CompositeCommand fresh = EnemyWavesConstants::Wave_1();
    EXPECT_NE(fresh.Commands, script[0].Commands) << "each read builds new commands";
    EXPECT_EQ(Describe(EnemyWavesConstants::Wave_17()), expected[15])
        << "the sixteenth wave is Wave_17";
}

class WavesTest : public ::testing::Test {
protected:
    // Settings() is static because it runs while the engine member is being initialised, before
    // the fixture is complete.
    WavesTest() : engine(Settings()) {}
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        // Leaves room for the longest frame used here, 0.25 s, so that game time can keep pace
        // with the seconds passed to Tick.
        settings.maximumDeltaTime = 1.0f;
        return settings;
    }
    void Frame(double seconds = 0.1) { engine.Tick(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Steps frames, deleting every enemy `age` seconds after it is placed, until `done` holds.
    template <class Done>
    bool Play(Done done, int limit = 20000, double frame = 0.1) {
        // The condition is tested before each frame, so nothing runs if it already holds. After
        // each frame every enemy then in the filter is deleted, so an enemy is gone by the time
        // the condition is tested again.
        for (int i = 0; i < limit && !done(); ++i) {
            Frame(frame);
            for (int enemy : *enemies) {
                ecs->DelEntity(enemy);
            }
        }
        // Tested once more to tell success from running out of frames. The default limit covers
        // 20000 * 0.1 = 2000 s of frames.
        return done();
    }
    std::shared_ptr<MainSceneEnemyWaves> Runner() {
        // One FakeOutcome fills both outcome parameters; the tests drive it through isFight and
        // isDefeat.
        return std::make_shared<MainSceneEnemyWaves>(injector, outcome, outcome);
    }

    engine::Engine engine;
    // The initialisers below run in declaration order: the factory, the injector and the filter
    // all use ecs, and the injector also uses the factory. Reordering these members would hand out
    // empty pointers.
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<FakeEnemyFactory> factory = std::make_shared<FakeEnemyFactory>(ecs);
    std::shared_ptr<MainSceneCommandDependencyInjector> injector =
        std::make_shared<MainSceneCommandDependencyInjector>(factory, ecs);
    std::shared_ptr<FakeOutcome> outcome = std::make_shared<FakeOutcome>();
    // Taken from the world that exists at construction. It stays tied to that world, which the
    // injector test relies on after ReplaceWorld().
    std::shared_ptr<engine::Filter> enemies = ecs->GetFilter<EnemyTag>().End();
};

TEST_F(WavesTest, TheInjectorGivesSpawnsTheFactoryAndClearsAFreshEnemyFilter) {
    auto spawn = std::make_shared<SpawnEnemyCommand>(EnemyType::Skeleton_v2);
    auto clear = std::make_shared<WaitDestroyAllEnemiesCommand>();
    auto wait = std::make_shared<WaitSecondsCommand>(1.0f);
    // The null entry checks that injection steps over a missing command and still reaches the ones
    // after it.
    std::vector<std::shared_ptr<ICommand>> commands{spawn, nullptr, clear, wait};
    injector->Inject(commands);
    EXPECT_EQ(spawn->EnemyFactory(), factory);
    // Equal pointers: the same query on the same world gives back the same filter object.
    EXPECT_EQ(clear->EnemyFilter(), enemies);
    ecs->ReplaceWorld();
    // The same commands go in again, with clear already holding a filter. Injection has to
    // overwrite it, or the step would watch the old world's enemies.
    injector->Inject(commands);
    EXPECT_NE(clear->EnemyFilter(), enemies) << "taken anew from the current world";
    EXPECT_EQ(clear->EnemyFilter(), ecs->GetFilter<EnemyTag>().End());
}

TEST_F(WavesTest, TheRunnerIsReadyAtConstructionAndStartsWithTheFight) {
    auto waves = Runner();
    EXPECT_TRUE(waves->IsReady().Value());
    EXPECT_EQ(waves->AmountWaves().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 16);
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 0);
    // A frame without a fight must leave the wave number at 0.
    Frame();
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 0);

    const float start = engine::Time::GameTime();
    outcome->isFight.SetValue(true);
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 1) << "at once, inside the flag's notification";
    EXPECT_TRUE(waves->CurrentCommandType().Value().has_value());
    // 200 frames of 0.1 s allow 20 s, twice what the first spawn needs. Play also deletes that
    // enemy in the frame it is placed, so wave 1 has no enemy left when this returns.
    ASSERT_TRUE(Play([&] { return !factory->placed.empty(); }, 200));
    // The small tolerance covers rounding in the summed frame times.
    EXPECT_GE(factory->placed[0].time - start, 10.0f - 1e-3f) << "8 s of waiting, 2 s of spawn";
    EXPECT_EQ(factory->placed[0].delay, 2.0f);

    // Deleting the last enemy of wave 1 ends it at the clear step's next test.
    std::vector<std::pair<int, int>> changes;
    // Subscribing reports the current value at once, which gives the first pair, {16, 1}. The
    // second, {15, 1}, shows that the remaining count falls while the wave number is still 1; only
    // then does the number move to 2.
    engine::DisposablePtr watch = waves->RemainedWavesNumber().Subscribe(
        [&](int remained) { changes.emplace_back(remained, waves->CurrentWaveNumber().Value()); });
    Frame();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{16, 1}, {15, 1}}));
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 2);
    outcome->isFight.SetValue(false);
    waves->Dispose();
}

TEST_F(WavesTest, TheWholeScriptEndsInVictory) {
    auto waves = Runner();
    MainSceneVictoryObserver victory(waves, outcome);
    outcome->isFight.SetValue(true);
    // At most 5000 * 0.25 = 1250 s of frames. The coarser frame keeps the run through all sixteen
    // waves short.
    ASSERT_TRUE(Play([&] { return waves->RemainedWavesNumber().Value() == 0; }, 5000, 0.25));
    // The sum of the spawn steps in the script: 1+2+3+3+4+6+1+6 = 26 for waves 1 to 8, and
    // 4+6+3+4+8+3+5+1 = 34 for waves 9 to 16. Changing a wave changes this number.
    EXPECT_EQ(factory->placed.size(), 60u);
    EXPECT_EQ(factory->placed.back().type, EnemyType::Skeleton_v6);
    // The number stays on the last wave when the script ends; it does not go on to 17.
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 16);
    EXPECT_TRUE(victory.IsVictory().Value());
    victory.Dispose();
    waves->Dispose();
}

TEST_F(WavesTest, ADefeatStopsTheWavesWhileTheCountersStillRunDown) {
    auto waves = Runner();
    MainSceneVictoryObserver victory(waves, outcome);
    outcome->isFight.SetValue(true);
    ASSERT_TRUE(Play([&] { return waves->CurrentWaveNumber().Value() == 5; }));
    // Wave 5 opens with a 4 s wait, so after this frame of 0.1 s the defeat catches the runner in
    // the middle of a step.
    Frame();
    outcome->isDefeat.SetValue(true);
    std::vector<int> remained;
    // Subscribed after the defeat is set, and the first value heard is still 12: the flag alone
    // does not lower the counter, the next frame does.
    engine::DisposablePtr watch =
        waves->RemainedWavesNumber().Subscribe([&](int value) { remained.push_back(value); });
    Frame();  // the running step notices the cancellation
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 16);
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 0);
    EXPECT_EQ(remained.size(), 13u) << "12, 11, ..., 0 after 16 - 4 = 12, all in one call";
    // The remaining count reaches 0 here just as after a won script, so the observer must not take
    // that count alone for a victory.
    EXPECT_FALSE(victory.IsVictory().Value());
    const std::size_t placed = factory->placed.size();
    // 20 s of frames, well past the 4 s wait and 2 s spawn delay after which wave 5 would have
    // placed its first enemy.
    Frames(200);
    EXPECT_EQ(factory->placed.size(), placed) << "nothing more is spawned";
    victory.Dispose();
}

TEST_F(WavesTest, AStepThatFailsStopsTheScriptOnItsWave) {
    engine::LogCapture log;
    // A null factory makes the first spawn step the one that fails; the wait before it needs no
    // injected object.
    auto none = std::make_shared<MainSceneCommandDependencyInjector>(nullptr, ecs);
    auto waves = std::make_shared<MainSceneEnemyWaves>(none, outcome, outcome);
    outcome->isFight.SetValue(true);
    // 10 s of frames, enough to get through wave 1's 8 s wait and into the spawn step.
    Frames(100);
    EXPECT_EQ(waves->CurrentWaveNumber().Value(), 1);
    // Unlike a defeat, a failure does not run the counters down: both stay where the failing wave
    // left them.
    EXPECT_EQ(waves->RemainedWavesNumber().Value(), 16);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "no enemy factory"), 1);
    waves->Dispose();
}

}  // namespace
}  // namespace CodeBase

// The outcome flags and the knife and strafe charge observers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Levels/IMainSceneLevelSpawner.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneDefeatObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneFightObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneReadyObserver.h"
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneVictoryObserver.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroKnifeItemObserver.h"
#include "CodeBase/Logic/Scenes/Main/Presenters/Effects/HeroStrafeItemObserver.h"
#include "MainSceneDoubles.h"
#include "engine/core/Engine.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// Checks observers that turn game state into reactive flags and charge values. Some read entities
// from the ECS world, so their tests change components and then run a frame before looking. The
// ready flag also waits for a frame, while the victory flag answers inside the call that changes a
// fake's property. The fixture supplies the engine that drives the frames, the world the observers
// read, and a store for subscriptions that must last through a test.
class ObserversTest : public ::testing::Test {
protected:
    void Frame() { engine.Tick(0.1); }
    int Hero(int health) {
        const int entity = ecs->AddEntity();
        ecs->GetPool<HeroTag>()->Add(entity);
        ecs->GetPool<HealthParameters>()->Add(entity) = HealthParameters(health);
        return entity;
    }
    template <class T>
    void Record(const engine::IReadOnlyReactiveProperty<T>& property, std::vector<T>& values) {
        // The lambda holds a reference to the caller's vector, so that vector has to outlive
        // whatever the property still emits. The handle goes into the fixture because the
        // subscription must last beyond this call.
        keep.push_back(property.Subscribe([&values](const T& v) { values.push_back(v); }));
    }

    // Declared first so it is destroyed last: the subscriptions go, then this reference to the
    // world, then the engine.
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::vector<engine::DisposablePtr> keep;
};

// The recorded list shows changes as well as the final state: two frames with a hero and one after
// its deletion may add just a single true to the initial false.
TEST_F(ObserversTest, TheFightFlagTurnsTrueOnceAHeroExistsAndStaysTrue) {
    MainSceneFightObserver fight(ecs);
    std::vector<bool> values;
    Record(fight.IsFight(), values);
    Frame();
    EXPECT_EQ(values, std::vector<bool>{false});
    const int hero = Hero(6);
    Frame();
    Frame();
    ecs->DelEntity(hero);
    Frame();
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    fight.Dispose();
}

// The limit lies between 1 and 0: health 1 gives no defeat, 0 and -2 do. One such hero is enough
// wherever it stands, which is why 6 and 0 are tried in both orders.
TEST_F(ObserversTest, TheDefeatFlagNeedsAHeroBelowOneHealth) {
    struct Case {
        std::vector<int> heroes;
        bool defeat;
    };
    for (const Case& c : {Case{{1}, false}, Case{{0}, true}, Case{{-2}, true}, Case{{6, 0}, true},
                          Case{{0, 6}, true}}) {
        // Start from a new world, or the dead hero of an earlier case would decide the later ones.
        ecs->ReplaceWorld();
        MainSceneDefeatObserver defeat(ecs);
        for (int health : c.heroes) {
            Hero(health);
        }
        const int bare = ecs->AddEntity();  // a hero without health is never looked at
        ecs->GetPool<HeroTag>()->Add(bare);
        // The dead hero is already in the world here, yet the flag is still false: the world is
        // examined during the frame, not when the observer is built.
        EXPECT_FALSE(defeat.IsDefeat().Value());
        Frame();
        EXPECT_EQ(defeat.IsDefeat().Value(), c.defeat) << c.heroes.front();
        defeat.Dispose();
    }
}

// No frame is run here; the flag has to change within the SetValue calls themselves.
TEST_F(ObserversTest, VictoryNeedsTheLastWaveWithoutADefeat) {
    auto waves = FakeEnemyWaves::NotReady();
    auto outcome = std::make_shared<FakeOutcome>();
    MainSceneVictoryObserver victory(waves, outcome);
    EXPECT_FALSE(victory.IsVictory().Value()) << "the 0 before the runner is ready is not seen";
    // The count must leave 0 before the runner is marked ready; in the other order the runner
    // would be ready with no waves remaining.
    waves->remainedWavesNumber.SetValue(16);
    waves->isReady.SetValue(true);
    for (int remained = 15; remained >= 1; --remained) {
        waves->remainedWavesNumber.SetValue(remained);
    }
    EXPECT_FALSE(victory.IsVictory().Value());
    waves->remainedWavesNumber.SetValue(0);
    EXPECT_TRUE(victory.IsVictory().Value());
    outcome->isDefeat.SetValue(true);
    EXPECT_TRUE(victory.IsVictory().Value()) << "a later defeat leaves the victory";

    // The outcome is the same object as above and still says defeat. The count falls from 3 to 0,
    // the very step that gave victory before, so the defeat alone keeps this flag false.
    auto lost = std::make_shared<FakeEnemyWaves>();
    lost->remainedWavesNumber.SetValue(3);
    MainSceneVictoryObserver afterDefeat(lost, outcome);
    lost->remainedWavesNumber.SetValue(0);
    EXPECT_FALSE(afterDefeat.IsVictory().Value());

    victory.Dispose();
    afterDefeat.Dispose();
}

// Hands out a reference to its public property, so a test flips readiness on the object the
// observer is watching.
class FakeLevelSpawner final : public IMainSceneLevelSpawner {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return isReady; }
    engine::ReactiveProperty<bool> isReady{false};
};

TEST_F(ObserversTest, TheReadyFlagFollowsTheLevelSpawnerAtItsFrameTests) {
    auto spawner = std::make_shared<FakeLevelSpawner>();
    auto ready = std::make_shared<MainSceneReadyObserver>(spawner);
    Frame();
    EXPECT_FALSE(ready->IsReady().Value());
    spawner->isReady.SetValue(true);
    EXPECT_FALSE(ready->IsReady().Value()) << "the wait tests once per frame";
    Frame();
    EXPECT_TRUE(ready->IsReady().Value());
    ready->Dispose();

    auto early = std::make_shared<MainSceneReadyObserver>(spawner);
    Frame();
    EXPECT_TRUE(early->IsReady().Value())
        << "a spawner ready already ends the wait at its first test";
    early->Dispose();

    // Back to false, so that the next observer is still waiting when it is disposed.
    spawner->isReady.SetValue(false);
    auto disposed = std::make_shared<MainSceneReadyObserver>(spawner);
    disposed->Dispose();
    // Gives up the test's own reference while the wait is unfinished. The spawner then turns ready
    // and two frames run; there is no expectation, as the point is that the abandoned wait gets
    // through them without trouble.
    disposed.reset();
    spawner->isReady.SetValue(true);
    Frame();
    Frame();
}

// The recovery fraction is (Time / recovery time + current charges) / maximum charges, so it
// covers the whole stock and not just the charge now being regained.
TEST_F(ObserversTest, ChargeObserversPublishChargesAndTheRecoveryFraction) {
    HeroKnifeItemObserver knife(ecs);
    HeroStrafeItemObserver strafe(ecs);
    Frame();
    EXPECT_EQ(knife.MaxCharges().Value(), 0) << "0 before the first hero";

    const int hero = ecs->AddEntity();
    ecs->GetPool<HeroTag>()->Add(hero);
    // The references point at the stored components, so later writes through them are what the
    // observers read in the next frame. They must not be used once the hero is deleted.
    KnifeItemParameters& knifeItem = ecs->GetPool<KnifeItemParameters>()->Add(hero);
    knifeItem = KnifeItemParameters{3, 3, 1.5f, 0.0f};
    StrafeItemParameters& strafeItem = ecs->GetPool<StrafeItemParameters>()->Add(hero);
    strafeItem = StrafeItemParameters{1, 0, 3.0f, 0.2f, 1.5f, 0.0f};
    Frame();
    EXPECT_EQ(knife.CurrentCharges().Value(), 3);
    // Full stock: (0 / 1.5 + 3) / 3 = 1.
    EXPECT_FLOAT_EQ(knife.ChargeRecovering().Value(), 1.0f);
    EXPECT_EQ(strafe.MaxCharges().Value(), 1);
    EXPECT_EQ(strafe.CurrentCharges().Value(), 0);
    EXPECT_FLOAT_EQ(strafe.ChargeRecovering().Value(), 0.0f);

    knifeItem.CurrentCharges = 2;
    knifeItem.Time = 0.75f;
    strafeItem.Time = 1.2f;
    Frame();
    EXPECT_EQ(knife.CurrentCharges().Value(), 2);
    // 0.75 of 1.5 is half a charge, plus the 2 held, out of 3: about 0.833.
    EXPECT_FLOAT_EQ(knife.ChargeRecovering().Value(), (0.5f + 2.0f) / 3.0f);
    // With no charge held and a maximum of 1, the fraction is just the timer: 1.2 / 1.5 = 0.8.
    EXPECT_FLOAT_EQ(strafe.ChargeRecovering().Value(), 0.8f);

    ecs->DelEntity(hero);
    Frame();
    EXPECT_EQ(knife.CurrentCharges().Value(), 2) << "no hero: the last values stay";
    EXPECT_FLOAT_EQ(strafe.ChargeRecovering().Value(), 0.8f);

    bool completed = false;
    // The value handler is left empty because just the completion matters. Disposing the observer
    // has to complete its property, and it does so while the captured local is still alive.
    keep.push_back(knife.ChargeRecovering().Subscribe({}, [&] { completed = true; }));
    knife.Dispose();
    strafe.Dispose();
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace CodeBase

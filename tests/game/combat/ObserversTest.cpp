/*
 * Checks how observers publish hero and boss component data as reactive values, by ticking an
 * engine over a test ECS service. A test builds an observer, subscribes to its values, adds or
 * deletes entities, advances frames and compares the notified values with an expected list.
 * Construction order matters, because an observer or system created earlier ticks earlier in the
 * frame. A subscription delivers the current value at once, so the expected lists start with 0 or
 * false.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/BossTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Logic/General/Observers/Enemies/BossFightObserver.h"
#include "CodeBase/Logic/General/Observers/Enemies/BossHealthObserver.h"
#include "CodeBase/Logic/General/Observers/Hero/HeroHealthObserver.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// Ten of these frames make one second, which the boss fight test relies on for its timings.
constexpr double kFrame = 0.1;

class ObserversTest : public ::testing::Test {
protected:
    // T is the tag that makes the entity a hero or a boss. Maximum and current health both start
    // at `health`.
    template <class T>
    int Actor(int health) {
        const int entity = ecs->AddEntity();
        ecs->Add<T>(entity);
        ecs->Add<HealthParameters>(entity) = HealthParameters(health);
        return entity;
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Tick(kFrame);
        }
    }

    // Built before ecs and destroyed after it. The observers are locals of the tests, so they go
    // before both.
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
};

TEST_F(ObserversTest, HeroHealthPublishesWhatThePreviousFramesDamageLeftOnceEachChange) {
    HeroHealthObserver observer(ecs);  // created before the systems, so it ticks before them
    DamageCalculationSystem damage(ecs);
    std::vector<int> max;
    std::vector<int> current;
    engine::DisposablePtr a =
        observer.MaxHealth().Subscribe([&](int value) { max.push_back(value); });
    engine::DisposablePtr b =
        observer.CurrentHealth().Subscribe([&](int value) { current.push_back(value); });
    EXPECT_EQ(max, std::vector<int>{0}) << "no hero yet: 0 at once";
    // Two frames without a hero notify nothing: the lists below hold a single 0 before the 6.
    Frames(2);

    const int hero = Actor<HeroTag>(6);
    Frames(1);
    EXPECT_EQ(max, (std::vector<int>{0, 6}));
    EXPECT_EQ(current, (std::vector<int>{0, 6}));

    // The observer ticks first and still reads 6, then the damage system writes 6 - 1 = 5. The
    // observer picks up the 5 one frame later.
    ecs->Add<TakeDamageEvent>(hero).Damage = 1;
    Frames(1);
    EXPECT_EQ(ecs->Get<HealthParameters>(hero).CurrentHealth, 5);
    EXPECT_EQ(observer.CurrentHealth().Value(), 6) << "applied after the observer's tick";
    Frames(1);
    EXPECT_EQ(current, (std::vector<int>{0, 6, 5}));
    EXPECT_EQ(max, (std::vector<int>{0, 6}));

    ecs->DelEntity(hero);
    Frames(1);
    EXPECT_EQ(observer.CurrentHealth().Value(), 5) << "kept after the hero is gone";

    bool completed = false;
    engine::DisposablePtr c = observer.MaxHealth().Subscribe([](int) {}, [&] { completed = true; });
    observer.Dispose();
    EXPECT_TRUE(completed);
}

TEST_F(ObserversTest, WithTwoBossesTheValuesHoldTheLaterOneInFilterOrder) {
    BossHealthObserver observer(ecs);
    std::vector<int> current;
    engine::DisposablePtr subscription =
        observer.CurrentHealth().Subscribe([&](int value) { current.push_back(value); });
    Actor<BossTag>(10);
    Actor<BossTag>(4);
    // Both bosses are written to the same property within one tick, so it goes from 0 to 10 and
    // then to 4.
    Frames(1);
    EXPECT_EQ(observer.MaxHealth().Value(), 4);
    EXPECT_EQ(observer.CurrentHealth().Value(), 4);
    EXPECT_EQ(current, (std::vector<int>{0, 10, 4}));
    // The value stands at 4 when this tick starts, so writing 10 and then 4 counts as two more
    // changes.
    Frames(1);
    EXPECT_EQ(current, (std::vector<int>{0, 10, 4, 10, 4}))
        << "each difference along the way notifies";
}

TEST_F(ObserversTest, ABossWithoutHealthIsReportedInEveryBuild) {
    engine::LogCapture log;
    BossHealthObserver observer(ecs);
    Actor<HeroTag>(6);  // so that the boss is not entity 0
    const int boss = ecs->AddEntity();
    ecs->Add<BossTag>(boss);
    // Three frames pass but one report is expected, so the message must not repeat every frame.
    Frames(3);
    // The observer's own words: the pool it reads would name the entity and the component too,
    // but not that the entity is the boss.
    const std::string report = "boss entity " + std::to_string(boss) + " has no HealthParameters";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, report), 1)
        << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(observer.MaxHealth().Value(), 0);
    EXPECT_EQ(observer.CurrentHealth().Value(), 0);
}

TEST_F(ObserversTest, TheBossFightFlagFollowsBossEntitiesOnASecondInterval) {
    BossFightObserver observer(ecs);
    std::vector<bool> seen;
    engine::DisposablePtr subscription =
        observer.IsFight().Subscribe([&](bool value) { seen.push_back(value); });
    Frames(14);  // ticks at 1.0 s; the boss comes 0.4 s after it
    const int boss = Actor<BossTag>(20);
    Frames(5);
    EXPECT_FALSE(observer.IsFight().Value()) << "1.9 s";
    Frames(1);
    EXPECT_TRUE(observer.IsFight().Value()) << "2.0 s: 0.6 s after the boss came";

    Frames(3);
    ecs->DelEntity(boss);
    Frames(6);
    EXPECT_TRUE(observer.IsFight().Value()) << "2.9 s";
    Frames(1);
    EXPECT_FALSE(observer.IsFight().Value()) << "3.0 s: the first tick after the removal";
    // The tick at 1.0 s finds no boss and leaves the value false, which adds no second false to
    // the list.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace CodeBase

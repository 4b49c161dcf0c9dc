/*
 * Drives the stamina, strafe and attack series systems with hand-made entities and checks their
 * timers frame by frame. A test constructs the system, adds parameters and perhaps an event, ticks
 * the engine, and then reads the components back; the event is consumed by the system that handles
 * it. Most steps are 0.25 s, which is exact in binary, so sums such as 6 * 0.25 = 1.5 hit a
 * recovery time without rounding. In each system the frame's time is counted before the frame's
 * event is applied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

class HeroSystemsTest : public ::testing::Test {
protected:
    // The hero's knife charges as assembly sets them.
    int Knife(int current, float timer = 0.0f) {
        // The timer argument lets a test start partway through a recovery; with 1.25, one tick of
        // 0.25 s completes the 1.5 s.
        const int entity = ecs->AddEntity();
        KnifeItemParameters& knife = ecs->Add<KnifeItemParameters>(entity);
        knife.MaxCharges = 3;
        knife.CurrentCharges = current;
        knife.RecoveryTime = 1.5f;
        knife.Time = timer;
        return entity;
    }
    // Only queues the spend: the charges change at the next tick, when StaminaSystem consumes the
    // event.
    void Spend(int entity, int value) { ecs->Add<SubtractStaminaEvent>(entity).Value = value; }

    // Fixture members outlive the systems, which each test keeps as locals, so a system never
    // outlasts the engine or the world it works on.
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
};

TEST_F(HeroSystemsTest, KnifeChargesRecoverOneAtATimeAndEverySpendRestartsTheTimer) {
    StaminaSystem system(ecs);
    const int hero = Knife(3);
    engine.Tick(0.25);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).Time, 0.0f) << "no timer runs at the maximum";

    // The spend is applied after the frame's recovery step and sets the timer to 0, so this
    // frame's 0.25 s does not count towards the next charge.
    Spend(hero, 1);
    engine.Tick(0.25);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, 2);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).Time, 0.0f);
    EXPECT_FALSE(ecs->Has<SubtractStaminaEvent>(hero));
    // Five ticks bring the timer to 1.25 s, one short of the 1.5 s needed; the sixth restores the
    // charge and, being the last one missing, leaves the timer at 0.
    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick(0.25);
    }
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, 2) << "1.25 s after the spend";
    engine.Tick(0.25);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, 3) << "1.5 s after the spend";
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).Time, 0.0f);
}

TEST_F(HeroSystemsTest, SpendsAreClampedAndCountAfterTheFramesRecovery) {
    struct Case {
        const char* name;
        int charges;
        float timer;
        int value;
        int chargesAfter;
    };
    // In the first row the timer reaches 1.25 + 0.25 = 1.5, giving 3 charges, and the spend leaves
    // 2; spending first would restart the timer and leave 1. A negative value adds charges: 1 + 4
    // = 5 is cut to 3. The last row is the lowest 32-bit int, whose negation does not fit in an
    // int, so the arithmetic has to stay clear of overflow. It is written as a subtraction because
    // the positive literal would not fit either.
    const Case cases[] = {
        {"recovery first, then the spend", 2, 1.25f, 1, 2},
        {"spend at 0 stays 0", 0, 0.5f, 1, 0},
        {"spend above the charges", 2, 0.0f, 5, 0},
        {"negative spend stops at the maximum", 1, 0.0f, -4, 3},
        {"huge negative spend", 1, 0.0f, -2147483647 - 1, 3},
    };
    StaminaSystem system(ecs);
    for (const Case& c : cases) {
        const int hero = Knife(c.charges, c.timer);
        Spend(hero, c.value);
        engine.Tick(0.25);
        EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, c.chargesAfter) << c.name;
        // Zero in each row: a spend restarts the timer even when clamping leaves the charges as
        // they were.
        EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).Time, 0.0f) << c.name;
        // The system handles every matching entity on a tick, so each case removes its hero before
        // the next one begins.
        ecs->DelEntity(hero);
    }
}

TEST_F(HeroSystemsTest, AFrameLongerThanTheRecoveryTimeBringsBackOneChargeAndDropsTheSurplus) {
    StaminaSystem stamina(ecs);
    StrafeSystem strafe(ecs);
    const int hero = Knife(0);
    // The 0.3 s tick spans three recoveries of 0.1 s, yet one charge returns and the remaining 0.2
    // s is not carried over. The timer is 0 although both items are still below their maximum.
    ecs->Get<KnifeItemParameters>(hero).RecoveryTime = 0.1f;
    StrafeItemParameters& charges = ecs->Add<StrafeItemParameters>(hero);
    // Charges is left at its initial 0, so the strafe item starts as empty as the knife.
    charges.MaxCharges = 2;
    charges.RecoveryTime = 0.1f;
    engine.Tick(0.3);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, 1);
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).Time, 0.0f);
    EXPECT_EQ(ecs->Get<StrafeItemParameters>(hero).Charges, 1);
    EXPECT_EQ(ecs->Get<StrafeItemParameters>(hero).Time, 0.0f);
}

TEST_F(HeroSystemsTest, AStrafeChargeComesBackAfterItsRecoveryTime) {
    StrafeSystem system(ecs);
    const int hero = ecs->AddEntity();
    StrafeItemParameters& strafe = ecs->Add<StrafeItemParameters>(hero);
    // Holds 0 of 1 charges with 1.5 s of recovery: five ticks reach 1.25 s and the sixth brings
    // the charge back.
    strafe = {1, 0, 3.0f, 0.2f, 1.5f, 0.0f};
    for (int frame = 0; frame < 5; ++frame) {
        engine.Tick(0.25);
    }
    EXPECT_EQ(ecs->Get<StrafeItemParameters>(hero).Charges, 0);
    engine.Tick(0.25);
    EXPECT_EQ(ecs->Get<StrafeItemParameters>(hero).Charges, 1);
    engine.Tick(0.25);
    EXPECT_EQ(ecs->Get<StrafeItemParameters>(hero).Time, 0.0f) << "full again: the timer stands";
}

TEST_F(HeroSystemsTest, AStrafeCoversAboutThreeFifthsOfItsDistanceInItsDurationOnOpenGround) {
    engine::LogCapture log;
    engine::SceneObject* floor = engine::SceneObject::Create("Floor");
    // A slab one unit thick centred at -0.5 has its top at y = 0, the height where the hero starts
    // and is expected to stay.
    floor->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->GetTransform()->SetLocalScale({20.0f, 1.0f, 20.0f});
    floor->AddComponent<engine::NavMeshSource>();
    // The floor has to exist before the build. Without a mesh the remaining checks would mean
    // nothing, hence an assertion that ends the test.
    ASSERT_TRUE(engine::NavMesh::Instance().Build());
    engine::SceneObject* body = engine::SceneObject::Create("Hero");
    auto* agent = body->AddComponent<engine::NavigationAgent>();

    StrafeSystem system(ecs);
    const int hero = ecs->AddEntity();
    // The strafe runs although Charges is 0: StrafeSystem carries out an event that is present and
    // does not ask for a charge.
    ecs->Add<StrafeItemParameters>(hero) = {1, 0, 3.0f, 0.2f, 1.5f, 0.0f};
    ecs->Add<TransformComponent>(hero) = TransformComponent(body->GetTransform());
    ecs->Add<NavigationAgentComponent>(hero) = NavigationAgentComponent(agent);
    // This reference is used only until the first tick, since the system removes the event when
    // the strafe ends.
    StrafeEvent& event = ecs->Add<StrafeEvent>(hero);
    event.Direction = {1.0f, 0.0f, 0.0f};
    event.StartPosition = body->GetTransform()->Position();

    int frames = 0;
    // The limit of 100 keeps the loop finite if the event is never removed; normally 12 frames of
    // 1/60 s make up the 0.2 s.
    while (ecs->Has<StrafeEvent>(hero) && frames < 100) {
        engine.Tick(1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(frames, 12) << "0.2 s at 60 frames per second";
    const engine::Vector3 reached = body->GetTransform()->Position();
    // 1.78 of the distance 3 is about 0.59, hence the three fifths in the test's name.
    EXPECT_NEAR(reached.x, 1.78f, 0.03f) << reached;
    EXPECT_NEAR(reached.y, 0.0f, 0.01f) << reached;
    EXPECT_NEAR(reached.z, 0.0f, 1e-3f) << reached;
    // One more tick after the event is gone shows that no leftover velocity keeps pushing the
    // agent.
    engine.Tick(1.0 / 60.0);
    EXPECT_EQ(body->GetTransform()->Position(), reached) << "the strafe stops short of its target";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HeroSystemsTest, AStrafeEventWithoutStrafeParametersIsDroppedWithoutAMove) {
    StrafeSystem system(ecs);
    engine::SceneObject* body = engine::SceneObject::Create("Actor");
    auto* agent = body->AddComponent<engine::NavigationAgent>();
    const int actor = ecs->AddEntity();
    ecs->Add<TransformComponent>(actor) = TransformComponent(body->GetTransform());
    ecs->Add<NavigationAgentComponent>(actor) = NavigationAgentComponent(agent);
    // The entity has a transform and an agent but no StrafeItemParameters, so there is no distance
    // or duration to move by. The event must still go, or it would stay on the entity.
    ecs->Add<StrafeEvent>(actor).Direction = {1.0f, 0.0f, 0.0f};
    engine.Tick(1.0 / 60.0);
    EXPECT_FALSE(ecs->Has<StrafeEvent>(actor));
    EXPECT_EQ(body->GetTransform()->Position(), engine::Vector3::Zero());
}

TEST_F(HeroSystemsTest, ASeriesCountsAttacksAndResetsAfterItsPauseBeforeTheFramesAttack) {
    AttackSeriesSystem system(ecs);
    const int hero = ecs->AddEntity();
    AttackSeriesParameters& added = ecs->Add<AttackSeriesParameters>(hero);
    EXPECT_EQ(added.AttackCount, 0);
    EXPECT_EQ(added.Time, 0.0f);
    added.ResetTime = 1.3f;
    // Returns a copy of the current record, so each check reads the state after the latest tick.
    auto series = [&] { return ecs->Get<AttackSeriesParameters>(hero); };
    auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            engine.Tick(0.25);
        }
    };

    ecs->Add<AttackSeriesEvent>(hero);
    frames(1);
    EXPECT_EQ(series().AttackCount, 1);
    frames(3);
    ecs->Add<AttackSeriesEvent>(hero);
    // The timer stands at 1.0 s, below the 1.3 s pause, so the count goes on to 2 and the timer
    // restarts.
    frames(1);  // 1.0 s after the first
    EXPECT_EQ(series().AttackCount, 2);
    EXPECT_EQ(series().Time, 0.0f);
    EXPECT_FALSE(ecs->Has<AttackSeriesEvent>(hero));

    frames(5);
    ecs->Add<AttackSeriesEvent>(hero);
    // The timer reaches 1.5 s and clears the count before the attack is added, giving 1. In the
    // opposite order the new attack would be wiped as well and the count would be 0.
    frames(1);  // 1.5 s after the second: the pause ran out in this frame, before the attack
    EXPECT_EQ(series().AttackCount, 1);

    frames(5);
    EXPECT_EQ(series().AttackCount, 1) << "1.25 s without an attack";
    // The sixth tick reaches 1.5 s, which is past 1.3 s, so the count drops to 0 and the timer
    // stops with it.
    frames(1);
    EXPECT_EQ(series().AttackCount, 0);
    EXPECT_EQ(series().Time, 0.0f);
    frames(2);
    EXPECT_EQ(series().Time, 0.0f) << "an idle series runs no timer";
}

}  // namespace
}  // namespace CodeBase

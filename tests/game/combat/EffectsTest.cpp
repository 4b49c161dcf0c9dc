/*
 * Checks two timed effects by running their systems on a live engine. Constructing a system on the
 * shared ECS world is enough to have engine.Tick run it, and systems run in construction order, so
 * the speed system is built before the one that expires the slow. A template repeats one countdown
 * check for both effect types.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"
#include "engine/core/Engine.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
};

TEST_F(EffectsTest, TheSpeedIsTheDefaultOneDividedByTheSlowsIntensityWhileItLasts) {
    MovementSpeedSystem speed(ecs);
    SlowMovementEffectSystem expiry(ecs);
    const int actor = ecs->AddEntity();
    ecs->Add<MovementSpeedParameters>(actor) = MovementSpeedParameters(HeroConstants::MoveSpeed);
    // A value unlike the default: the next tick must replace it, which shows that the speed is
    // computed afresh rather than adjusted step by step.
    ecs->Get<MovementSpeedParameters>(actor).CurrentSpeed = 9.0f;
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(actor).CurrentSpeed, 2.6f)
        << "overwritten every frame";

    // Intensity 2 for 0.5 s: the speed becomes 2.6 / 2 = 1.3, and two ticks of 0.25 s use the
    // duration up.
    ecs->Add<SlowMovementEffect>(actor) = SlowMovementEffect(2.0f, 0.5f);
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(actor).CurrentSpeed, 1.3f);
    engine.Tick(0.25);  // the speed reads the effect, then the countdown removes it
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(actor).CurrentSpeed, 1.3f);
    EXPECT_FALSE(ecs->Has<SlowMovementEffect>(actor));
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(actor).CurrentSpeed, 2.6f)
        << "the slow does not accumulate";
}

template <class Effect, class System>
void ExpectCountdown(engine::Engine& engine, const std::shared_ptr<TestEcsService>& ecs) {
    // The system lives only for this call, so the two instantiations do not run side by side.
    System system(ecs);
    const int actor = ecs->AddEntity();
    // 0.75 and 0.25 are exact in binary, so three subtractions land on 0 without a rounding
    // remainder.
    ecs->template Add<Effect>(actor).Duration = 0.75f;
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(ecs->template Get<Effect>(actor).Duration, 0.5f);
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(ecs->template Get<Effect>(actor).Duration, 0.25f);
    engine.Tick(0.25);
    EXPECT_FALSE(ecs->template Has<Effect>(actor))
        << "removed in the tick that brings it to exactly 0";
}

TEST_F(EffectsTest, EffectsLoseTheFramesDeltaTimeAndGoAtZero) {
    ExpectCountdown<SlowMovementEffect, SlowMovementEffectSystem>(engine, ecs);
    ExpectCountdown<BlockDamageEffect, BlockDamageEffectSystem>(engine, ecs);
}

}  // namespace
}  // namespace CodeBase

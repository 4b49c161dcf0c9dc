/*
 * Runs one hero and one enemy through three engine ticks to pin down which systems see an event in
 * the frame that adds it and which see it one frame later. Systems tick in the order they are
 * constructed, and a subscription in the middle adds the events. Systems built before it have
 * already run by then and react in the next frame, while those built after it react at once.
 * Moving a constructor across that subscription shifts its effects by a frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/AttackSeriesEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/SubtractStaminaEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/AttackSeriesParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DamageVisualizationProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DestroyProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic/General/Systems/AttackSeriesSystem.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "CodeBase/Logic/General/Systems/DamageVisualizationSystem.h"
#include "CodeBase/Logic/General/Systems/DestroySystem.h"
#include "CodeBase/Logic/General/Systems/Effects/BlockDamageEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Effects/SlowMovementEffectSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"
#include "CodeBase/Logic/General/Systems/StaminaSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

// One step at 60 frames per second, used both for the ticks and to express the slow's duration in
// frames.
constexpr float kFrame = 1.0f / 60.0f;

// The main scene's systems in their binding order, with a stand-in for the behaviour trees where
// they tick; the stand-in adds what the hero's and the enemies' nodes would in one frame.
TEST(FrameOrderTest, EventsOfTheTreesReachTheLaterSystemsInTheirFrameAndTheEarlierOnesInTheNext) {
    engine::Engine engine;
    engine::LogCapture log;  // the agent has no navigation mesh here and says so
    auto ecs = std::make_shared<TestEcsService>();
    auto assets = std::make_shared<TestAddressableService>();
    auto flash = std::make_shared<engine::Material>("Flash");
    assets->Put(AddressableConstants::DamageVisualizationMaterial, flash);

    const int hero = ecs->AddEntity();
    engine::SceneObject* heroObject = engine::SceneObject::Create("Hero");
    auto* agent = heroObject->AddComponent<engine::NavigationAgent>();
    ecs->Add<TransformComponent>(hero) = TransformComponent(heroObject->GetTransform());
    ecs->Add<NavigationAgentComponent>(hero) = NavigationAgentComponent(agent);
    ecs->Add<MovementSpeedParameters>(hero) = MovementSpeedParameters(2.6f);
    // A full knife: 3 of 3 charges, 1.5 s to recover one, and the timer at 0.
    ecs->Add<KnifeItemParameters>(hero) = {3, 3, 1.5f, 0.0f};
    // One strafe charge of one, a distance of 3 covered in 0.2 s, 1.5 s to recover, and the timer
    // at 0.
    ecs->Add<StrafeItemParameters>(hero) = {1, 1, 3.0f, 0.2f, 1.5f, 0.0f};
    // No attacks counted yet, a pause of 1.3 s before the series resets, and the timer at 0.
    ecs->Add<AttackSeriesParameters>(hero) = {0, 1.3f, 0.0f};

    const int enemy = ecs->AddEntity();
    engine::SceneObject* enemyObject = engine::SceneObject::Create("Enemy");
    auto* renderer = enemyObject->AddComponent<engine::MeshRenderer>();
    engine::Material* own = engine::Material::Create("Bone");
    // The renderer starts with a material other than the flash, so the later comparison with the
    // flash material proves a swap.
    renderer->SetSharedMaterials({own});
    // With one health point, a single hit of 1 has to trigger both the flash and the removal.
    ecs->Add<HealthParameters>(enemy) = HealthParameters(1);
    ecs->Add<SceneObjectComponent>(enemy) = SceneObjectComponent(enemyObject);
    ecs->Add<MeshRendererComponent>(enemy).MeshRenderers = {renderer};

    // These six are built before the subscription, so they handle its events a frame late. Among
    // themselves, damage comes before visualization and destroy, which lets one frame carry a hit
    // through all three.
    MovementSpeedSystem speed(ecs);
    SlowMovementEffectSystem slow(ecs);
    BlockDamageEffectSystem block(ecs);
    DamageCalculationSystem damage(ecs);
    DamageVisualizationSystem visualization(ecs, assets);
    DestroySystem destroy(ecs);
    // Arms the subscription for a single frame; it is cleared on use, so the events are added once
    // and not again in N + 1.
    bool act = false;
    // The place of this subscription is what the test depends on: it must come after DestroySystem
    // and before StaminaSystem. The lambda holds references to the locals above, which outlive the
    // ticks.
    engine::DisposablePtr trees = engine::Observable::EveryUpdate().Subscribe([&](std::int64_t) {
        if (!act) {
            return;
        }
        act = false;
        ecs->Add<TakeDamageEvent>(enemy).Damage = 1;
        ecs->Add<SubtractStaminaEvent>(hero).Value = 1;
        ecs->Add<AttackSeriesEvent>(hero);
        StrafeEvent& strafe = ecs->Add<StrafeEvent>(hero);
        strafe.Direction = {0.0f, 0.0f, 1.0f};
        // The strafe records where it begins, so this is read before StrafeSystem moves the
        // transform later in the same frame.
        strafe.StartPosition = heroObject->GetTransform()->Position();
        // SlowMovementEffectSystem has already ticked in this frame, so the two frames of duration
        // are still whole when N + 1 starts.
        ecs->Add<SlowMovementEffect>(hero) = SlowMovementEffect(2.0f, 2.0f * kFrame);
    });
    // Built after the subscription, these three consume the stamina, strafe and series events in
    // the frame that adds them.
    StaminaSystem stamina(ecs);
    StrafeSystem strafe(ecs);
    AttackSeriesSystem series(ecs);

    // The enemy is not hit yet, so this tick leaves its health alone and only gives the material
    // time to load before the flash is needed.
    engine.Tick(kFrame);  // the flash material arrives
    act = true;
    engine.Tick(kFrame);  // frame N
    // The spend was applied in the same frame: 3 - 1 = 2.
    EXPECT_EQ(ecs->Get<KnifeItemParameters>(hero).CurrentCharges, 2);
    EXPECT_EQ(ecs->Get<AttackSeriesParameters>(hero).AttackCount, 1);
    EXPECT_FLOAT_EQ(ecs->Get<StrafeEvent>(hero).Time, kFrame);
    EXPECT_GT(heroObject->GetTransform()->Position().z, 0.0f)
        << "the strafe moves in its first frame";
    EXPECT_TRUE(ecs->Has<TakeDamageEvent>(enemy)) << "the hit waits for the next frame";
    EXPECT_EQ(ecs->Get<HealthParameters>(enemy).CurrentHealth, 1);
    // The speed system ran before the slow was added, so it still gave the full speed.
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(hero).CurrentSpeed, 2.6f);

    engine.Tick(kFrame);  // frame N + 1
    // The waiting event is applied now, 1 - 1 = 0, and the systems after it act on the result in
    // this same tick.
    EXPECT_EQ(ecs->Get<HealthParameters>(enemy).CurrentHealth, 0);
    EXPECT_TRUE(ecs->Has<DamageVisualizationProcess>(enemy))
        << "the flash of the hit starts in N + 1";
    EXPECT_EQ(renderer->SharedMaterial(), flash.get());
    EXPECT_TRUE(ecs->Has<DestroyProcess>(enemy)) << "and its removal is scheduled in N + 1";
    // The slow is seen for the first time: 2.6 / 2 = 1.3.
    EXPECT_FLOAT_EQ(ecs->Get<MovementSpeedParameters>(hero).CurrentSpeed, 1.3f);
}

}  // namespace
}  // namespace CodeBase

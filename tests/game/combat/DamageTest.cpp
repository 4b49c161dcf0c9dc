/*
 * Follows an actor from a hit to its removal through three systems that communicate only by
 * components on the entity. The calculation turns a damage event into lower health, a flash
 * request and, at zero health, a death event; the visualization turns the request into a timed
 * swap of materials; the destroy system turns the death event into a delayed removal. Each test
 * creates just the systems it needs and then ticks the engine with a chosen frame length, so the
 * timing of every step can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/BlockDamageEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DamageVisualizationEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/DeathEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/TakeDamageEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DamageVisualizationProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DestroyProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic/General/Systems/DamageCalculationSystem.h"
#include "CodeBase/Logic/General/Systems/DamageVisualizationSystem.h"
#include "CodeBase/Logic/General/Systems/DestroySystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Ref;

// Sixty such frames make one second, the delay that the removal test counts out.
constexpr double kFrame = 1.0 / 60.0;

// Supplies an engine, an entity world, an asset service and materials, but no systems. The engine
// is declared first, so it outlives the other members and also any system local to a test body.
class DamageTest : public ::testing::Test {
protected:
    DamageTest() {
        body = Material::Create("Body");
        eyes = Material::Create("Eyes");
        flash = std::make_shared<Material>("Flash");
        // Stored under its key before any system exists, because the visualization system requests
        // it as soon as it is built.
        assets->Put(AddressableConstants::DamageVisualizationMaterial, flash);
    }

    // An actor with health, a scene object and two renderers (two slots and one slot).
    int Actor(int health) {
        // The differing slot counts matter: a restore that mixed up the renderers, or handled only
        // the first slot, would not give back the lists that ShowsOwnMaterials expects.
        const int entity = ecs->AddEntity();
        ecs->Add<HealthParameters>(entity) = HealthParameters(health);
        engine::SceneObject* object = engine::SceneObject::Create("Actor");
        ecs->Add<SceneObjectComponent>(entity) = SceneObjectComponent(object);
        auto* first = engine::SceneObject::Create("Body", object->GetTransform())
                          ->AddComponent<MeshRenderer>();
        first->SetSharedMaterials({body, eyes});
        auto* second = engine::SceneObject::Create("Head", object->GetTransform())
                           ->AddComponent<MeshRenderer>();
        second->SetSharedMaterials({body});
        ecs->Add<MeshRendererComponent>(entity).MeshRenderers = {first, second};
        return entity;
    }
    void Hit(int entity, int damage) { ecs->Add<TakeDamageEvent>(entity).Damage = damage; }
    // True only if every slot of every renderer shows the flash material. A half-swapped actor
    // fails both this check and ShowsOwnMaterials, so the tests assert whichever state they expect
    // instead of negating the other.
    bool Flashing(int entity) {
        for (const Ref<MeshRenderer>& renderer :
             ecs->Get<MeshRendererComponent>(entity).MeshRenderers) {
            for (const Ref<Material>& material : renderer->SharedMaterials()) {
                if (material != flash.get()) {
                    return false;
                }
            }
        }
        return true;
    }
    bool ShowsOwnMaterials(int entity) {
        const auto& renderers = ecs->Get<MeshRendererComponent>(entity).MeshRenderers;
        // Compares whole lists, so the number and order of the slots must match as well.
        return renderers[0]->SharedMaterials() == std::vector<Ref<Material>>{body, eyes} &&
               renderers[1]->SharedMaterials() == std::vector<Ref<Material>>{body};
    }

    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<TestAddressableService> assets = std::make_shared<TestAddressableService>();
    Material* body = nullptr;
    Material* eyes = nullptr;
    std::shared_ptr<Material> flash;
};

TEST_F(DamageTest, AHitLowersHealthUnlessItIsBlockedBelowOneOrTheTargetIsDead) {
    struct Case {
        const char* name;
        int health;
        int damage;
        bool blocked;
        int healthAfter;
        bool dies;
        bool flashes;
    };
    // Overkill stops at 0 (2 - 3 is not stored as -1). Zero and negative damage change nothing, so
    // a hit of -2 does not heal. An actor already at 0 gets no new death event and no flash,
    // though its damage event is still removed.
    const Case cases[] = {
        {"partial hit", 3, 1, false, 2, false, true},
        {"overkill", 2, 3, false, 0, true, true},
        {"exact kill", 2, 2, false, 0, true, true},
        {"blocked", 3, 5, true, 3, false, false},
        {"zero damage", 3, 0, false, 3, false, false},
        {"negative damage", 3, -2, false, 3, false, false},
        {"already dead", 0, 1, false, 0, false, false},
    };
    DamageCalculationSystem system(ecs);
    for (const Case& c : cases) {
        const int entity = Actor(c.health);
        if (c.blocked) {
            ecs->Add<BlockDamageEffect>(entity).Duration = 0.0f;  // presence alone blocks
        }
        Hit(entity, c.damage);
        engine.Tick(kFrame);
        EXPECT_FALSE(ecs->Has<TakeDamageEvent>(entity))
            << c.name << ": the event is always consumed";
        EXPECT_EQ(ecs->Get<HealthParameters>(entity).CurrentHealth, c.healthAfter) << c.name;
        EXPECT_EQ(ecs->Has<DeathEvent>(entity), c.dies) << c.name;
        EXPECT_EQ(ecs->Has<DamageVisualizationEvent>(entity), c.flashes) << c.name;
    }
}

TEST_F(DamageTest, HitsOfOneFrameOnDifferentActorsAllApplyAndAKilledActorKeepsOneDeathEvent) {
    DamageCalculationSystem system(ecs);
    const int a = Actor(2);
    const int b = Actor(5);
    Hit(a, 2);
    Hit(b, 1);
    engine.Tick(kFrame);
    EXPECT_EQ(ecs->Get<HealthParameters>(a).CurrentHealth, 0);
    EXPECT_EQ(ecs->Get<HealthParameters>(b).CurrentHealth, 4);
    // The second hit lands on an actor that already has 0 health and a death event, which stays
    // because no destroy system runs in this test. The hit must be consumed without disturbing
    // that event.
    Hit(a, 1);
    engine.Tick(kFrame);
    EXPECT_TRUE(ecs->Has<DeathEvent>(a));
    EXPECT_FALSE(ecs->Has<TakeDamageEvent>(a));
}

TEST_F(DamageTest, OneFlashStartsPerFrameAcrossTheWorldAndRestoresTheOwnMaterials) {
    DamageVisualizationSystem system(ecs, assets);
    const int a = Actor(3);
    const int b = Actor(3);
    // Requested in this order, and the first actor is served first.
    ecs->Add<DamageVisualizationEvent>(a);
    ecs->Add<DamageVisualizationEvent>(b);

    engine.Tick(0.06);  // the material arrives in this frame's update, before the system ticks
    EXPECT_TRUE(Flashing(a));
    EXPECT_FALSE(ecs->Has<DamageVisualizationEvent>(a));
    EXPECT_TRUE(ShowsOwnMaterials(b)) << "the second request waits for the next frame";
    EXPECT_TRUE(ecs->Has<DamageVisualizationEvent>(b));
    EXPECT_EQ(ecs->Get<DamageVisualizationProcess>(a).Duration,
              DamageVisualizationSystem::Duration);

    // The limit applies to starts, not to running flashes: b begins while a is still in its second
    // frame.
    engine.Tick(0.06);
    EXPECT_TRUE(Flashing(a));
    EXPECT_TRUE(Flashing(b));

    // The frame in which a flash starts counts towards its time, so a has gone through 0.06, 0.12
    // and 0.18 s, while b, one frame behind, is at 0.12 s and still flashing.
    engine.Tick(0.06);  // a: 0.18 s >= 0.15 s
    EXPECT_TRUE(ShowsOwnMaterials(a));
    EXPECT_FALSE(ecs->Has<DamageVisualizationProcess>(a));
    EXPECT_TRUE(Flashing(b));

    engine.Tick(0.06);
    EXPECT_TRUE(ShowsOwnMaterials(b));
    EXPECT_FALSE(ecs->Has<DamageVisualizationProcess>(b));
}

TEST_F(DamageTest, HitsDuringAFlashGiveExactlyOneMoreFlashFromTheFrameAfterItEnds) {
    DamageCalculationSystem calculation(ecs);
    DamageVisualizationSystem visualization(ecs, assets);
    const int entity = Actor(10);
    // At 0.04 s a frame a flash spans four frames; the restore comes in the fourth.
    Hit(entity, 1);
    // The flash appears in the same tick as the hit, so the calculation must run before the
    // visualization within a frame.
    engine.Tick(0.04);
    ASSERT_TRUE(Flashing(entity));
    // These hits fall in frames two to four of the flash, at 0.08, 0.12 and 0.16 s; the last
    // passes 0.15 s and restores the materials. Health goes from 10 to 6 because all four hits
    // count, even though the flashes are merged.
    for (int hit = 0; hit < 3; ++hit) {
        Hit(entity, 1);
        engine.Tick(0.04);
    }
    EXPECT_EQ(ecs->Get<HealthParameters>(entity).CurrentHealth, 6);
    EXPECT_TRUE(ShowsOwnMaterials(entity));
    EXPECT_TRUE(ecs->Has<DamageVisualizationEvent>(entity))
        << "one pending request for all three hits";

    // The pending request starts the second flash in the fifth frame, so it shows in frames five
    // to seven and is restored in the eighth. The ninth shows that nothing is left over.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(0.04);
        EXPECT_TRUE(Flashing(entity))
            << "the further flash runs from the frame after the first ends";
    }
    engine.Tick(0.04);
    EXPECT_TRUE(ShowsOwnMaterials(entity));
    engine.Tick(0.04);
    EXPECT_TRUE(ShowsOwnMaterials(entity)) << "no third flash";
    EXPECT_FALSE(ecs->Has<DamageVisualizationEvent>(entity));
    EXPECT_FALSE(ecs->Has<DamageVisualizationProcess>(entity));
}

TEST_F(DamageTest, AFlashRequestedBeforeTheMaterialHasLoadedWaitsForIt) {
    // Has to come before the system is built, since that is when the material is requested.
    assets->SetLoadFrames(3);
    DamageVisualizationSystem system(ecs, assets);
    const int entity = Actor(3);
    ecs->Add<DamageVisualizationEvent>(entity);
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_TRUE(ShowsOwnMaterials(entity));
    // The request stays on the entity, with no process started, until the material arrives in the
    // third tick.
    EXPECT_TRUE(ecs->Has<DamageVisualizationEvent>(entity));
    EXPECT_FALSE(ecs->Has<DamageVisualizationProcess>(entity));
    engine.Tick(kFrame);
    EXPECT_TRUE(Flashing(entity));
    // Waiting must not repeat the load: there is one request however many frames pass.
    ASSERT_EQ(assets->Requests().size(), 1u);
    EXPECT_EQ(assets->Requests()[0], "DamageVisualizationMaterial");
}

TEST_F(DamageTest, ADeadActorIsRemovedOneSecondAfterTheLethalHit) {
    DamageCalculationSystem calculation(ecs);
    DestroySystem destroy(ecs);
    const int entity = Actor(1);
    // The packed handle and the reference are taken while the actor is alive, because afterwards
    // they are the means of telling that the entity and its scene object are gone.
    const engine::PackedEntity handle = ecs->PackEntity(entity);
    const Ref<engine::SceneObject> object = ecs->Get<SceneObjectComponent>(entity).SceneObject();
    Hit(entity, 1);
    engine.Tick(kFrame);
    EXPECT_TRUE(ecs->Has<DeathEvent>(entity));
    EXPECT_TRUE(ecs->Has<DestroyProcess>(entity)) << "scheduled in the frame of the lethal hit";

    // Runs 59 frames. Unlike a flash, the removal does not count the frame in which it was
    // scheduled, so it falls due in the 60th frame after the hit.
    for (int frame = 1; frame < 60; ++frame) {
        engine.Tick(kFrame);
    }
    int unpacked = -1;
    EXPECT_TRUE(ecs->TryUnpackEntity(handle, unpacked)) << "59 frames after the hit";
    EXPECT_TRUE(object);
    engine.Tick(kFrame);
    EXPECT_FALSE(ecs->TryUnpackEntity(handle, unpacked)) << "60 frames (1 s) after the hit";
    EXPECT_FALSE(object) << "the scene object goes at the end of that frame";
}

TEST_F(DamageTest, DisposingTheDestroySystemCancelsPendingRemovals) {
    auto destroy = std::make_shared<DestroySystem>(ecs);
    const int entity = Actor(0);
    ecs->Add<DeathEvent>(entity);
    const Ref<engine::SceneObject> object = ecs->Get<SceneObjectComponent>(entity).SceneObject();
    // This tick lets the system see the death event and schedule the removal, so that there is
    // something to cancel.
    engine.Tick(0.25);
    destroy->Dispose();
    destroy.reset();
    // Eight frames of 0.25 s make 2 s, twice the delay, so a removal that survived the disposal
    // would have happened by then.
    for (int frame = 0; frame < 8; ++frame) {
        engine.Tick(0.25);
    }
    EXPECT_TRUE(object);
    EXPECT_TRUE(ecs->CurrentWorld().IsEntityAlive(entity));
}

TEST_F(DamageTest, ARemovalDueAfterTheWorldWasReplacedTouchesNothingOfTheNewWorld) {
    DestroySystem destroy(ecs);
    const int entity = Actor(0);
    ecs->Add<DeathEvent>(entity);
    const Ref<engine::SceneObject> oldObject = ecs->Get<SceneObjectComponent>(entity).SceneObject();
    engine.Tick(0.25);
    ecs->ReplaceWorld();
    const int newcomer = Actor(3);
    // The test depends on this: only if the id is reused could a late removal that goes by the
    // bare id hit the newcomer.
    ASSERT_EQ(newcomer, entity) << "the new world hands out the same id";
    const Ref<engine::SceneObject> newObject =
        ecs->Get<SceneObjectComponent>(newcomer).SceneObject();
    // These 2 s carry the old removal well past its due time while the system is still running, so
    // it does come due and must find that its entity no longer exists.
    for (int frame = 0; frame < 8; ++frame) {
        engine.Tick(0.25);
    }
    EXPECT_TRUE(ecs->CurrentWorld().IsEntityAlive(newcomer));
    EXPECT_TRUE(newObject);
    EXPECT_TRUE(oldObject) << "the old world's actor is left to the scene's unloading";
}

}  // namespace
}  // namespace CodeBase

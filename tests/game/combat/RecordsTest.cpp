/*
 * Confirms what a component record contains right after it is added to an entity, for new slots
 * and for one that was used before. Code elsewhere in these tests fills in only some fields after
 * Add and relies on the rest being zero. A plain number is easy to reset, but a record that owns a
 * vector must also drop its old elements when it is deleted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DamageVisualizationProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

TEST(RecordsTest, AddedRecordsStartEmptyAndDeletedOnesLeaveNothingBehind) {
    engine::Engine engine;
    auto ecs = std::make_shared<TestEcsService>();
    const int entity = ecs->AddEntity();

    // StrafeEvent's timer and velocity must start at zero, or a strafe would begin partway through
    // its course.
    const StrafeEvent& strafe = ecs->Add<StrafeEvent>(entity);
    EXPECT_EQ(strafe.Time, 0.0f);
    EXPECT_EQ(strafe.Velocity, engine::Vector3::Zero());
    EXPECT_EQ(strafe.StartPosition, engine::Vector3::Zero());
    const StrafeItemParameters& charges = ecs->Add<StrafeItemParameters>(entity);
    EXPECT_EQ(charges.Charges + charges.MaxCharges, 0);
    EXPECT_EQ(charges.Distance + charges.Duration + charges.RecoveryTime + charges.Time, 0.0f);
    const KnifeItemParameters& knife = ecs->Add<KnifeItemParameters>(entity);
    EXPECT_EQ(knife.CurrentCharges + knife.MaxCharges, 0);
    EXPECT_EQ(ecs->Add<SlowMovementEffect>(entity).Intensity, 0.0f);

    engine::SceneObject* actor = engine::SceneObject::Create("Actor");
    // The stored component is replaced as a whole, then read back through Get to show that the
    // animator reached the pool.
    ecs->Add<AnimatorComponent>(entity) =
        AnimatorComponent(actor->AddComponent<engine::Animator>());
    EXPECT_TRUE(ecs->Get<AnimatorComponent>(entity).Animator());

    DamageVisualizationProcess& process = ecs->Add<DamageVisualizationProcess>(entity);
    // Gives the record something to leave behind: one entry with a null renderer and two empty
    // material references.
    process.CachedSharedMaterials.emplace_back(nullptr,
                                               std::vector<engine::Ref<engine::Material>>(2));
    // Deletes this one component through its pool; the entity lives on with its others and can
    // take the component again. `process` must not be used after this.
    ecs->GetPool<DamageVisualizationProcess>()->Del(entity);
    EXPECT_TRUE(ecs->Add<DamageVisualizationProcess>(entity).CachedSharedMaterials.empty())
        << "a reused slot starts empty";
}

}  // namespace
}  // namespace CodeBase

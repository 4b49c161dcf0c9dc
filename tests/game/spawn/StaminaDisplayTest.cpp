/*
 * Drives StaminaDisplaySystem through engine ticks and checks the stamina indicator it puts under
 * an entity's pivot. The fixture gives one entity three knife charges and a pivot, and delays the
 * template by two frames so that there is a time when the indicator is requested but absent. The
 * tests then read the result from the scene: number of children, direction, alpha and scale of the
 * slot sprites.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/StaminaPivotPoint.h"
#include "CodeBase/Logic/General/Systems/StaminaDisplaySystem.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/TestAddressableService.h"
#include "support/TestEcsService.h"

namespace CodeBase {
namespace {

using engine::Vector3;

// Seconds per tick: Run(60) covers 1.2 s.
constexpr double kFrame = 0.02;

// Three slots, one for each of the hero's three charges. Each slot points at its own Front sprite,
// whose scale of 0.2 is the value expected again once the animation is over.
constexpr const char* kStamina = R"({
  "name": "Stamina",
  "components": [{"type": "StaminaElement", "_slots": [
    {"object": "Slot0", "component": "StaminaSlotElement"},
    {"object": "Slot1", "component": "StaminaSlotElement"},
    {"object": "Slot2", "component": "StaminaSlotElement"}]}],
  "children": [
    {"name": "Slot0", "components": [{"type": "StaminaSlotElement", "_frontSprite": {"object": "Slot0/Front"}}],
     "children": [{"name": "Front", "transform": {"localScale": [0.2, 0.2, 0.2]}, "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Slot1", "components": [{"type": "StaminaSlotElement", "_frontSprite": {"object": "Slot1/Front"}}],
     "children": [{"name": "Front", "transform": {"localScale": [0.2, 0.2, 0.2]}, "components": [{"type": "SpriteRenderer"}]}]},
    {"name": "Slot2", "components": [{"type": "StaminaSlotElement", "_frontSprite": {"object": "Slot2/Front"}}],
     "children": [{"name": "Front", "transform": {"localScale": [0.2, 0.2, 0.2]}, "components": [{"type": "SpriteRenderer"}]}]}]
})";

class StaminaDisplayTest : public ::testing::Test {
protected:
    // The body runs after the member initializers, so the engine, the services and the pivot exist
    // already. The system is made last, when camera, template and components are in place.
    StaminaDisplayTest() {
        engine::SceneObject* camera = engine::SceneObject::Create("Camera");
        camera->GetTransform()->SetPosition(Vector3(0, 10, -10));
        camera->AddComponent<engine::Camera>()->SetIsMain(true);
        assets->PutTemplate("Stamina", kStamina);
        assets->SetLoadFrames(2);
        pivot->GetTransform()->SetPosition(Vector3(3, 2, 1));
        hero = ecs->AddEntity();
        KnifeItemParameters& knife = ecs->GetPool<KnifeItemParameters>()->Add(hero);
        knife.MaxCharges = 3;
        knife.CurrentCharges = 3;
        ecs->GetPool<StaminaPivotPoint>()->Add(hero).Point = pivot->GetTransform();
        system = std::make_shared<StaminaDisplaySystem>(ecs, assets);
    }
    // Disposed in the body, while the engine, the ECS service and the assets are still alive.
    ~StaminaDisplayTest() override { system->Dispose(); }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine.Tick(kFrame);
        }
    }
    // Needs the indicator to be there already, since it goes through the pivot's first child.
    engine::SceneObject* Front(int slot) {
        return pivot->GetTransform()
            ->GetChild(0)
            ->Find("Slot" + std::to_string(slot) + "/Front")
            ->GetSceneObject();
    }
    float Alpha(int slot) { return Front(slot)->GetComponent<engine::SpriteRenderer>()->Color().a; }

    // Declared first, so it exists before the pivot is created and is destroyed after the other
    // members.
    engine::Engine engine;
    std::shared_ptr<TestEcsService> ecs = std::make_shared<TestEcsService>();
    std::shared_ptr<TestAddressableService> assets = std::make_shared<TestAddressableService>();
    engine::SceneObject* pivot = engine::SceneObject::Create("Pivot");
    int hero = -1;
    std::shared_ptr<StaminaDisplaySystem> system;
};

TEST_F(StaminaDisplayTest, AnIndicatorStillLoadingGetsNoSecondOne) {
    // The load takes two frames, so nothing is attached yet; two more ticks are enough for it to
    // appear.
    Run(2);
    EXPECT_EQ(pivot->GetTransform()->ChildCount(), 0);
    Run(2);
    ASSERT_EQ(pivot->GetTransform()->ChildCount(), 1);
    Run(10);
    EXPECT_EQ(pivot->GetTransform()->ChildCount(), 1);
    // The single request covers both the ticks spent loading and the ten ticks after the indicator
    // appeared.
    EXPECT_EQ(assets->RequestsOf("Stamina"), 1);

    // Turned every frame so that its forward axis points away from the camera.
    engine::Transform* indicator = pivot->GetTransform()->GetChild(0);
    // The start point is the camera position set in the fixture. A dot product above 0.9999 allows
    // less than one degree between the two directions.
    const Vector3 away = (indicator->Position() - Vector3(0, 10, -10)).Normalized();
    EXPECT_GT(Vector3::Dot(indicator->Forward(), away), 0.9999f);
}

TEST_F(StaminaDisplayTest, ASpentChargeHidesItsSlotAtTheNextTick) {
    Run(60);
    ASSERT_EQ(pivot->GetTransform()->ChildCount(), 1);
    ecs->GetPool<KnifeItemParameters>()->Get(hero).CurrentCharges = 2;
    Run(2);
    EXPECT_LT(Alpha(2), 1.0f);
    Run(60);
    EXPECT_NEAR(Alpha(2), 0.0f, 1e-5f);
    // Slots count from zero: with two of three charges left, slot 2 is the hidden one and slots 0
    // and 1 stay opaque.
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_FLOAT_EQ(Alpha(slot), 1.0f);
        EXPECT_NEAR(Front(slot)->GetTransform()->LocalScale().x, 0.2f, 1e-4f)
            << "back at the template's scale";
    }

    // A deleted entity keeps its entry and is passed over.
    ecs->DelEntity(hero);
    Run(2);
    EXPECT_EQ(pivot->GetTransform()->ChildCount(), 1);
}

}  // namespace
}  // namespace CodeBase

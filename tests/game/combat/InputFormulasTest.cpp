/*
 * Checks how screen and stick input is interpreted: a stick vector becomes a direction on the
 * ground as seen from the main camera, and a screen point is tested against UI elements. The tests
 * build a real camera or canvas in the engine and call InputFormulas directly, without ticking.
 * Expected directions come from the camera's own axes, flattened and normalized, so they follow
 * any change of its angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Formulas/InputFormulas.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {
namespace {

using engine::Vector2;
using engine::Vector3;

class InputFormulasTest : public ::testing::Test {
protected:
    // Fixes the screen at 800 by 600 before any canvas exists, because the UI tests give their
    // positions in screen pixels.
    InputFormulasTest() {
        engine.Settings().screenWidth = 800;
        engine.Settings().screenHeight = 600;
    }

    // Returns the transform so that a test can turn the same camera later.
    engine::Transform* MainCamera(Vector3 eulerAngles) {
        engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
        object->AddComponent<engine::Camera>()->SetIsMain(true);
        object->GetTransform()->SetEulerAngles(eulerAngles);
        return object->GetTransform();
    }
    // Drops the height and leaves the length as it falls out; callers normalize after any mixing,
    // because the shortened length matters there.
    static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

    // An image whose bottom-left corner is at `position` in its parent, in screen pixels.
    static engine::SceneObject* Image(const std::string& name, engine::Transform* parent,
                                      Vector2 position, Vector2 size) {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        auto* rect = object->AddComponent<engine::RectTransform>();
        // The zero vectors together with the zero pivot make `position` the offset of the
        // bottom-left corner from that of the parent.
        rect->SetPlacement(Vector2(0, 0), Vector2(0, 0), position, size);
        rect->SetPivot(Vector2(0, 0));
        object->AddComponent<engine::Image>();
        return object;
    }

    engine::Engine engine;
    InputFormulas formulas;
};

TEST_F(InputFormulasTest, StickInputBecomesAGroundDirectionRelativeToTheMainCamera) {
    EXPECT_EQ(formulas.ConvertInputToDirection({0, 1}), Vector3::Zero()) << "no main camera";

    engine::Transform* camera = MainCamera({40.0f, 30.0f, 0.0f});  // looking down at 40 degrees
    EXPECT_EQ(formulas.ConvertInputToDirection({0, 0}), Vector3::Zero());
    EXPECT_EQ(formulas.ConvertInputToDirection({1, 0}), Flat(camera->Right()).Normalized());
    EXPECT_EQ(formulas.ConvertInputToDirection({0, -1}), -Flat(camera->Forward()).Normalized());

    // The flattened forward axis keeps only the cosine of the pitch, so it weighs less in a mix.
    const Vector3 mixed = formulas.ConvertInputToDirection({1, 1});
    // Right is level and keeps length 1, while forward shrinks to cos 40 = 0.77 before the sum is
    // normalized. The result is about 0.79 along right and 0.61 along forward, not an even 0.71
    // each.
    EXPECT_EQ(mixed, (Flat(camera->Right()) + Flat(camera->Forward())).Normalized());
    EXPECT_NEAR(mixed.Magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(mixed, Flat(camera->Right()).Normalized()),
              Vector3::Dot(mixed, Flat(camera->Forward()).Normalized()));

    camera->SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    // Looking straight down, forward has no ground part, so pushing the stick up gives zero rather
    // than a division by a zero length. Right is still level and works as before.
    EXPECT_EQ(formulas.ConvertInputToDirection({0, 1}), Vector3::Zero());
    EXPECT_EQ(formulas.ConvertInputToDirection({-1, 0}), Vector3(-1, 0, 0));
}

TEST_F(InputFormulasTest, HitTestsFindExactlyTheGivenObjectsUnderThePoint) {
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* background =
        Image("Background", canvas->GetTransform(), {0, 0}, {200, 200});
    // The handle covers 75 to 125 on both axes, inside the background's 0 to 200, so (100, 100)
    // hits both and (10, 10) only the background.
    engine::SceneObject* handle = Image("Handle", background->GetTransform(), {75, 75}, {50, 50});
    // The panel spans the whole screen but has no Image, so it is not hit itself; that is why
    // (400, 300) finds no UI.
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", canvas->GetTransform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetPlacement(Vector2(0, 0), Vector2(0, 0), Vector2(0, 0), Vector2(800, 600));
    panelRect->SetPivot(Vector2(0, 0));
    Image("Button", panel->GetTransform(), {600, 400}, {100, 100});
    const std::vector<engine::Ref<engine::SceneObject>> joystick = {background, handle};

    EXPECT_TRUE(formulas.HasClick({100, 100, 0}, joystick)) << "over the handle";
    EXPECT_TRUE(formulas.HasClick({10, 10, 0}, {handle, background})) << "over the background only";
    EXPECT_FALSE(formulas.HasClick({650, 450, 0}, joystick)) << "over another element only";
    EXPECT_TRUE(formulas.HasUI({650, 450, 0}));
    // The hit here is the Button, whose parent is the panel: HasClick compares the objects
    // themselves and does not walk up the hierarchy.
    EXPECT_FALSE(formulas.HasClick({650, 450, 0}, {panel})) << "a hit on a child does not count";
    EXPECT_FALSE(formulas.HasUI({400, 300, 0}));

    // A reference to a list that the next query refills. It holds handle and background now, and
    // just the button after the call below, so a caller must copy what it wants to keep.
    const std::vector<engine::RaycastResult>& results = formulas.GetRaycastResults({100, 100, 0});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject, handle) << "topmost first";
    EXPECT_EQ(&formulas.GetRaycastResults({650, 450, 0}), &results) << "one shared list";
    EXPECT_EQ(results.size(), 1u);
}

}  // namespace
}  // namespace CodeBase

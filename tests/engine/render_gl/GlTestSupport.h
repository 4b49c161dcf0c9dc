/*
 * Gives each test a fresh engine and application and a short route from objects to pixels. The
 * constructor builds both from fixed settings, SetUp() opens the window, the Make helpers fill the
 * scene, and Frame() steps once and returns the picture for ColorNear() to check. The scene
 * helpers need the engine to exist, and Frame() needs the opened application.
 */
#pragma once
// A small offscreen application for the OpenGL tests: an engine, a hidden window of a known size
// and helpers to build scenes and read the frame back. A machine where no OpenGL 3.3 core
// context can be made fails the tests, saying why: the project installs Mesa for them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Tests work out pixel positions from this size, some with the numbers it gives, such as 320
// pixels over 20 units, so a change here needs those checked.
inline constexpr int kTestWidth = 320;
inline constexpr int kTestHeight = 240;

inline ApplicationSettings TestAppSettings() {
    ApplicationSettings settings;
    settings.width = kTestWidth;
    settings.height = kTestHeight;
    settings.hidden = true;
    // A fixed step makes game time depend on the number of frames alone, not on the speed of the
    // machine.
    settings.fixedDeltaTime = 1.0 / 60.0;
    return settings;
}

class GlTest : public ::testing::Test {
protected:
    explicit GlTest(EngineSettings engineSettings = {})
        : engine(engineSettings), app(engine, TestAppSettings()) {}

    void SetUp() override {
        std::string error;
        if (!app.Open(error)) {
            // A fatal failure here makes the test framework skip the test body, so no test goes on
            // with an unopened application.
            FAIL() << "no OpenGL 3.3 core context can be made (Mesa comes with scripts/install-deps.sh): " << error;
        }
    }

    // A main camera at `position` looking along `rotation`'s forward.
    Camera* MakeCamera(Vector3 position, Quaternion rotation = Quaternion::Identity()) {
        SceneObject* object = SceneObject::Create("Camera");
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        Camera* camera = object->AddComponent<Camera>();
        // This is what lets tests fetch the same camera later through Camera::Main().
        camera->SetIsMain(true);
        return camera;
    }

    // Unlit by default, so the material's colour reaches the frame unchanged and can be compared
    // directly.
    static Material* MakeMaterial(Color color, bool unlit = true, bool transparent = false) {
        Material* material = Material::Create("Material", color);
        material->SetUnlit(unlit);
        material->SetTransparent(transparent);
        return material;
    }

    MeshRenderer* MakeMesh(PrimitiveType type, Vector3 position, Material* material,
                           Quaternion rotation = Quaternion::Identity(),
                           Vector3 scale = Vector3::One()) {
        SceneObject* object = SceneObject::Create(PrimitiveTypeName(type));
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        object->GetTransform()->SetLocalScale(scale);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Primitive(type));
        // The material is shared, so a later change to it shows on the renderers that use it.
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // Runs one frame and reads it back.
    std::shared_ptr<Texture2D> Frame() {
        // The step has to come first: ReadPixels() returns what has been drawn, and scene changes
        // show only after a step.
        app.Step();
        return app.Renderer().ReadPixels();
    }

    // Declared before the application because members are built in this order and the application
    // takes the engine. Destruction runs in reverse, so the application goes first.
    Engine engine;
    Application app;
};

inline ::testing::AssertionResult ColorNear(const Texture2D& frame, int x, int y, Color expected,
                                            float tolerance = 2.5f / 255.0f) {
    const Color actual = frame.GetPixel(x, y);
    // The worst of the three colour channels decides; alpha is not compared. The default tolerance
    // is two and a half steps of an 8-bit channel, about 0.0098, so 0.500 against 0.505 passes and
    // against 0.520 fails.
    const float error =
        std::fmax(std::fmax(std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g)),
                  std::fabs(actual.b - expected.b));
    if (error <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // The message carries the position and both colours, since a bare true or false would not show
    // how far off the pixel was.
    std::ostringstream out;
    out << "pixel (" << x << ", " << y << ") is (" << actual.r << ", " << actual.g << ", "
        << actual.b << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
        << ") within " << tolerance;
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace engine

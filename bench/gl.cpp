// The OpenGL renderer at the game's window size (1280 x 720), offscreen on whatever GL the
// machine has (Mesa llvmpipe in CI): a scene of 200 mesh renderers, 50 sprites and a canvas of
// 60 images and 10 texts. BM_Frame reports the median, 90th percentile and worst of 300 frames
// after the first (each frame finished on the GPU before its clock stops); BM_StartUp the time
// from nothing (SDL's video off) to the first frame finished, scene building included.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kMeshes = 200;
constexpr int kSprites = 50;
constexpr int kImages = 60;
constexpr int kTexts = 10;

// Anchors and pivot are all at zero, so position runs from the parent's corner to the rect's own
// corner and callers can lay out grids in plain canvas units.
RectTransform* MakeRect(Transform* parent, Vector2 position, Vector2 size) {
    SceneObject* object = SceneObject::Create("Rect", parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetPlacement({0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
    rect->SetPivot({0.0f, 0.0f});
    return rect;
}

// Creates objects in the current scene, so both benchmarks call it only once the engine exists and
// the application is open.
void BuildScene() {
    SceneObject* cameraObject = SceneObject::Create("Camera");
    const Vector3 eye(0.0f, 14.0f, -20.0f);
    cameraObject->GetTransform()->SetPositionAndRotation(
        eye, Quaternion::LookRotation(Vector3(0.0f, 0.0f, 6.0f) - eye));
    cameraObject->AddComponent<Camera>()->SetIsMain(true);

    std::vector<Material*> materials;
    const Color palette[] = {{0.8f, 0.3f, 0.2f}, {0.2f, 0.6f, 0.3f}, {0.3f, 0.4f, 0.8f},
                             {0.9f, 0.8f, 0.3f}, {0.6f, 0.3f, 0.7f}, {0.7f, 0.7f, 0.7f}};
    for (const Color& color : palette) {
        materials.push_back(Material::Create("Material", color));
    }

    SceneObject* ground = SceneObject::Create("Ground");
    ground->GetTransform()->SetLocalScale({4.0f, 1.0f, 4.0f});
    MeshRenderer* groundRenderer = ground->AddComponent<MeshRenderer>();
    groundRenderer->SetMesh(Mesh::Primitive(PrimitiveType::Plane));
    groundRenderer->SetSharedMaterial(Material::Create("Ground", Color(0.35f, 0.4f, 0.3f)));

    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                    PrimitiveType::Capsule, PrimitiveType::Cylinder};
    // One fewer than kMeshes, because the ground is a mesh renderer too.
    for (int i = 0; i < kMeshes - 1; ++i) {
        SceneObject* object = SceneObject::Create("Actor");
        // 20 columns, centred on x = 0 from -15.2 to 15.2, and 10 rows from z = -4 to 15.8; the
        // last row is one short.
        const float x = static_cast<float>(i % 20) * 1.6f - 15.2f;
        const float z = static_cast<float>(i / 20) * 2.2f - 4.0f;
        // 37 and 360 share no factor, so all 199 headings differ; actor 10, for example, gets 370
        // % 360 = 10 degrees.
        object->GetTransform()->SetPositionAndRotation(
            {x, 0.6f, z}, Quaternion::Euler(0.0f, static_cast<float>(i * 37 % 360), 0.0f));
        object->GetTransform()->SetLocalScale(Vector3::One() * 0.6f);
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Primitive(shapes[i % 4]));
        // Four shapes against six materials give 12 different pairs, which then repeat.
        renderer->SetSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
    }

    for (int i = 0; i < kSprites; ++i) {
        SceneObject* object = SceneObject::Create("Sprite");
        // 10 columns by 5 rows. A row has an even length, so a column holds one kind of sprite
        // throughout: 25 upright billboards and 25 flat discs in all.
        const float x = static_cast<float>(i % 10) * 3.2f - 14.4f;
        const float z = static_cast<float>(i / 10) * 4.4f - 3.0f;
        SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
        if (i % 2 == 0) {
            object->GetTransform()->SetPosition({x, 1.8f, z});
            sprite->SetSprite(Sprite::Builtin(SpriteShape::Circle));
            sprite->SetBillboard(true);
            sprite->SetColor(Color(1.0f, 0.9f, 0.4f, 0.8f));
        } else {
            // Turned to lie flat and lifted by 0.02, since at the ground's own height the two
            // surfaces would compete for the same depth.
            object->GetTransform()->SetPositionAndRotation({x, 0.02f, z},
                                                           Quaternion::Euler(90.0f, 0.0f, 0.0f));
            object->GetTransform()->SetLocalScale(Vector3::One() * 1.5f);
            sprite->SetSprite(Sprite::Builtin(SpriteShape::SoftCircle));
            sprite->SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
        }
    }

    Canvas* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // At a window of 1280 x 720 the scale is 1, so the canvas positions below are pixels.
    canvas->SetReferenceResolution({1280.0f, 720.0f});
    Transform* root = canvas->GetTransform();
    for (int i = 0; i < kImages; ++i) {
        // 15 columns by 4 rows, with gaps of 10 between images of 72.
        const float x = 20.0f + static_cast<float>(i % 15) * 82.0f;
        const float y = 20.0f + static_cast<float>(i / 15) * 82.0f;
        Image* image =
            MakeRect(root, {x, y}, {72.0f, 72.0f})->GetSceneObject()->AddComponent<Image>();
        image->SetColor(palette[static_cast<std::size_t>(i) % 6]);
        // 15 images of each kind: plain, rounded, radially filled and horizontally filled.
        switch (i % 4) {
            case 1:
                image->SetSprite(Sprite::Builtin(SpriteShape::RoundedRect));
                break;
            case 2:
                image->SetSprite(Sprite::Builtin(SpriteShape::Circle));
                image->SetFillMethod(FillMethod::Radial360);
                // Runs from 0.32 for image 2 to 0.88 for image 58, so no two radial fills are the
                // same shape.
                image->SetFillAmount(0.3f + 0.01f * static_cast<float>(i));
                break;
            case 3:
                image->SetFillMethod(FillMethod::Horizontal);
                image->SetFillAmount(0.6f);
                break;
            default:
                break;
        }
    }
    for (int i = 0; i < kTexts; ++i) {
        // Ten rows stepping down by 36, with their rects starting at 660 for the first and 336 for
        // the last.
        const float y = 690.0f - static_cast<float>(i) * 36.0f;
        Text* text = MakeRect(root, {660.0f, y - 30.0f}, {600.0f, 34.0f})
                         ->GetSceneObject()
                         ->AddComponent<Text>();
        text->SetText("Wave " + std::to_string(i + 1) + ": 1234 points, 56 kills");
        // Sizes run from 18 to 36, a different one for each text.
        text->SetFontSize(18 + 2 * i);
        text->SetAlignment(TextAnchor::MiddleRight);
    }
}

ApplicationSettings BenchSettings() {
    ApplicationSettings settings;
    settings.hidden = true;
    // Each Step advances the game by the same amount, however long the frame took to draw.
    settings.fixedDeltaTime = 1.0 / 60.0;
    return settings;
}

using FinishFn = void (*)();

// The lookup needs OpenGL loaded, so call it after Open. glFinish returns only when the GPU has
// completed all earlier commands; without it the clock would stop while work was still queued.
FinishFn Finisher() {
    return reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"));
}

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// One benchmark iteration is a batch of 300 frames, so the time in the report is that of the whole
// batch and the counters hold the figures for single frames.
void BM_Frame(benchmark::State& state) {
    Engine engine;
    Application app(engine, BenchSettings());
    std::string error;
    if (!app.Open(error)) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    BuildScene();
    const FinishFn finish = Finisher();
    // The first frame carries one-time work, so it is drawn and finished before timing starts.
    app.Step();
    finish();
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 300; ++i) {
            const auto start = Clock::now();
            app.Step();
            finish();
            frames.push_back(Milliseconds(Clock::now() - start));
        }
        double total = 0.0;
        for (const double ms : frames) {
            total += ms;
        }
        // The frame times are in milliseconds, while the benchmark library takes seconds.
        state.SetIterationTime(total / 1000.0);
    }
    // Once sorted, percentiles are plain positions: of 300 frames, index 150 is the median, 270
    // the 90th percentile and 299 the worst.
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
    state.counters["max_ms"] = frames.back();
    // A median of 4 ms, for example, gives 250 frames per second.
    state.counters["fps_median"] = 1000.0 / frames[frames.size() / 2];
    state.SetLabel(app.Renderer().DeviceDescription());
}
BENCHMARK(BM_Frame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        // Taken before the engine is constructed, so its set-up counts. Tearing down does not:
        // both objects are destroyed at the end of the iteration, after the time has been set.
        const auto start = Clock::now();
        Engine engine;
        Application app(engine, BenchSettings());
        std::string error;
        if (!app.Open(error)) {
            state.SkipWithError(("no OpenGL context: " + error).c_str());
            return;
        }
        BuildScene();
        app.Step();
        Finisher()();
        state.SetIterationTime(Milliseconds(Clock::now() - start) / 1000.0);
    }
}
// One start per repetition; the report shows only the aggregates of the seven.
BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Per-frame render data paths: the camera mappings game code calls for every on-screen marker
// (world to screen, screen to ray), renderers joining and leaving the render lists as objects
// come and go, and the one-off generation of the built-in meshes and sprites.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

constexpr int kPoints = 256;

Camera* MakeCamera() {
    SceneObject* object = SceneObject::Create("Camera");
    object->GetTransform()->SetPositionAndRotation({0, 12, -10}, Quaternion::Euler(50, 10, 0));
    return object->AddComponent<Camera>();
}

std::vector<Vector3> MakePoints() {
    std::vector<Vector3> points;
    for (int i = 0; i < kPoints; ++i) {
        const float f = static_cast<float>(i);
        points.push_back({f * 0.05f - 6.0f, 0.5f, f * 0.03f});
    }
    return points;
}

void BM_WorldToScreenPoint(benchmark::State& state) {
    Engine engine;
    Camera* camera = MakeCamera();
    const std::vector<Vector3> points = MakePoints();
    for (auto _ : state) {
        Vector3 sum;
        for (const Vector3& p : points) {
            sum += camera->WorldToScreenPoint(p);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_WorldToScreenPoint);

void BM_ScreenPointToRay(benchmark::State& state) {
    Engine engine;
    Camera* camera = MakeCamera();
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1200.0f ? 0.0f : x + 1.0f;
        benchmark::DoNotOptimize(camera->ScreenPointToRay({x, 300.0f, 0.0f}));
    }
}
BENCHMARK(BM_ScreenPointToRay);

// Disabling and enabling one renderer among n listed ones (removal keeps the enable order).
void BM_RendererListChurn(benchmark::State& state) {
    Engine engine;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < state.range(0); ++i) {
        renderers.push_back(SceneObject::Create("Prop")->AddComponent<MeshRenderer>());
    }
    std::size_t next = 0;
    for (auto _ : state) {
        MeshRenderer* renderer = renderers[next];
        next = (next + 1) % renderers.size();
        renderer->SetEnabled(false);
        renderer->SetEnabled(true);
    }
    benchmark::DoNotOptimize(RenderSystem::Instance().MeshRenderers().size());
}
BENCHMARK(BM_RendererListChurn)->Arg(64)->Arg(1024);

void BM_GenerateBuiltins(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kPrimitiveTypeCount; ++i) {
            benchmark::DoNotOptimize(Mesh::GeneratePrimitive(static_cast<PrimitiveType>(i)));
        }
        for (int i = 0; i < kSpriteShapeCount; ++i) {
            benchmark::DoNotOptimize(Sprite::GenerateShape(static_cast<SpriteShape>(i)));
        }
    }
}
BENCHMARK(BM_GenerateBuiltins);

}  // namespace

// UI raycasts over a canvas of 200 graphics: the event system's cost per pointer event, and what
// a game pays for IsPointerOverUI checks. Goal: RaycastAll at most 20 microseconds.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {
// Counts heap allocations, to show that a raycast into a vector with room allocates nothing.
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes the malloc and free inside these replacements for a mismatched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr int kGraphics = 200;

// A 1080 x 1920 screen with a canvas of kGraphics images under a few panels: a grid of 10 x 20
// cells when `stacked` is false, or every image covering the whole screen when it is true.
struct Scene {
    explicit Scene(bool stacked) {
        engine.Settings().screenWidth = 1080;
        engine.Settings().screenHeight = 1920;
        SceneObject* root = SceneObject::Create("Canvas");
        Canvas* canvas = root->AddComponent<Canvas>();
        canvas->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution(Vector2(1080, 1920));
        constexpr int kPanels = 4;
        for (int p = 0; p < kPanels; ++p) {
            SceneObject* panel = SceneObject::Create("Panel", root->GetTransform());
            RectTransform* panelRect = panel->AddComponent<RectTransform>();
            panelRect->SetAnchorMin(Vector2(0, 0));
            panelRect->SetAnchorMax(Vector2(1, 1));
            panelRect->SetSizeDelta(Vector2(0, 0));
            for (int i = p; i < kGraphics; i += kPanels) {
                SceneObject* object = SceneObject::Create("Image", panel->GetTransform());
                RectTransform* rect = object->AddComponent<RectTransform>();
                rect->SetPivot(Vector2(0, 0));
                rect->SetAnchorMin(Vector2(0, 0));
                rect->SetAnchorMax(Vector2(0, 0));
                if (stacked) {
                    rect->SetSizeDelta(Vector2(1080, 1920));
                    rect->SetAnchoredPosition(Vector2(0, 0));
                } else {
                    rect->SetSizeDelta(Vector2(100, 90));
                    rect->SetAnchoredPosition(Vector2(static_cast<float>(i % 10) * 108.0f,
                                                      static_cast<float>(i / 10) * 96.0f));
                }
                object->AddComponent<Image>();
            }
        }
        engine.Tick(1.0 / 60.0);
        results.reserve(kGraphics);
    }

    Engine engine;
    std::vector<RaycastResult> results;
};

void BM_RaycastAllGrid(benchmark::State& state) {
    Scene scene(false);
    EventSystem& events = EventSystem::Current();
    const Vector2 points[] = {{50, 50}, {540, 960}, {1000, 1850}, {5, 1900}};
    std::size_t i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        events.RaycastAll(points[i++ & 3], scene.results);
        benchmark::DoNotOptimize(scene.results.data());
    }
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
    state.counters["hits"] = static_cast<double>(scene.results.size());
}
BENCHMARK(BM_RaycastAllGrid);

void BM_RaycastAllStacked(benchmark::State& state) {
    Scene scene(true);
    EventSystem& events = EventSystem::Current();
    const long before = g_allocations.load();
    for (auto _ : state) {
        events.RaycastAll(Vector2(540, 960), scene.results);
        benchmark::DoNotOptimize(scene.results.data());
    }
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
    state.counters["hits"] = static_cast<double>(scene.results.size());
}
BENCHMARK(BM_RaycastAllStacked);

void BM_IsPointerOverUI(benchmark::State& state) {
    Scene scene(false);
    EventSystem& events = EventSystem::Current();
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.IsPointerOverUI(Vector2(1070, 5)));
    }
}
BENCHMARK(BM_IsPointerOverUI);

// A whole UI refresh (canvas drive, layout walk, draw order) of the same canvas.
void BM_UiRefresh(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) {
        UiSystem::Instance().Refresh();
    }
}
BENCHMARK(BM_UiRefresh);

}  // namespace

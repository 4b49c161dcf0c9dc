// 1,000 running tweens moved by the tween manager each frame, as plain float tweens and as
// transform moves, with the heap allocations per frame counted (there should be none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// The replacement operators pair malloc with free; GCC sees the inlined free and takes it for a
// mismatch with new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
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

using engine::Ease;
using engine::Engine;
using engine::LoopType;
using engine::Tween;

constexpr int kTweens = 1000;
constexpr double kFrame = 1.0 / 60.0;

void RunFrames(benchmark::State& state, Engine& engine) {
    engine.Tick(kFrame);  // the tweens' first update takes their start values
    const long long before = g_allocations.load();
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["tweens"] = kTweens;
}

void BM_FloatTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                  1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, engine);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_TransformMoves(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* transform = engine::SceneObject::Create("T")->GetTransform();
        engine::DoMove(transform, {1, 2, 3}, 2.0f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_TransformMoves)->Unit(benchmark::kMicrosecond);

// A frame with nothing to tween, for the cost of the frame loop itself.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine::SceneObject::Create("T");
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

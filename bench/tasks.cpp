// Resuming frame-wait continuations: N coroutines each suspended on a Delay, all due in one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/Task.h"

namespace {

constexpr int kTasks = 100'000;

engine::Task<> WaitOneFrame(int& done) {
    co_await engine::Delay(0.0f);
    ++done;
}

// keepTasks: the Task handles are held (the outcome outlives the frame) or forgotten (each
// completion also frees its task state).
void ResumeDelayedTasks(benchmark::State& state, bool keepTasks) {
    engine::Engine engine;
    std::vector<engine::Task<>> tasks;
    tasks.reserve(kTasks);
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTasks; ++i) {
            if (keepTasks) {
                tasks.push_back(WaitOneFrame(done));
            } else {
                WaitOneFrame(done).Forget();
            }
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(1.0 / 60);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        tasks.clear();
    }
    benchmark::DoNotOptimize(done);
    state.counters["per_continuation"] = benchmark::Counter(
        kTasks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ResumeDelayedTasks_Forgotten(benchmark::State& state) {
    ResumeDelayedTasks(state, false);
}
void BM_ResumeDelayedTasks_Held(benchmark::State& state) {
    ResumeDelayedTasks(state, true);
}

}  // namespace

BENCHMARK(BM_ResumeDelayedTasks_Forgotten)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResumeDelayedTasks_Held)->UseManualTime()->Unit(benchmark::kMillisecond);

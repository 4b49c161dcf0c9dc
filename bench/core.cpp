// Raising an engine::Event<int> that has four handlers.
#include <benchmark/benchmark.h>

#include "engine/core/Event.h"

namespace {

void BM_EventRaise_4Handlers(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        // All four handlers add to one sum by reference: raising 3 adds 12.
        static_cast<void>(event.Add([&sum](int v) { sum += v; }));
    }
    int value = 0;
    for (auto _ : state) {
        event.Raise(++value);
    }
    // Makes the sum observable, so the compiler cannot drop the handlers' work.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_EventRaise_4Handlers);

// Setting a reactive property that has four subscribers to a new value.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace {

// Times setting a property whose value goes up by one each pass, so no set repeats the current
// value. The subscriptions are declared after the property and the sum, and so are destroyed
// before them.
void BM_ReactivePropertySet_4Subscribers(benchmark::State& state) {
    engine::ReactiveProperty<int> property(0);
    int sum = 0;
    std::array<engine::DisposablePtr, 4> subscriptions;
    for (auto& subscription : subscriptions) {
        subscription = property.Subscribe([&sum](int v) { sum += v; });
    }
    int value = 0;
    for (auto _ : state) {
        property.SetValue(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_ReactivePropertySet_4Subscribers);

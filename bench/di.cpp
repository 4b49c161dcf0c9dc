// Resolve of an already created single: a hash lookup by type id, goal at most 50 ns.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "engine/di/Container.h"

namespace {

template <int N>
struct Service {
    int value = N;
};

// A container about as full as the project's: 48 singles, all created.
template <int... N>
std::shared_ptr<engine::Container> MakeFilled(std::integer_sequence<int, N...>) {
    auto c = engine::Container::Create();
    (c->Bind<Service<N>>().ToSelf().AsSingle().NonLazy(), ...);
    c->Start();
    return c;
}

void BM_ResolveCreatedSingle(benchmark::State& state) {
    const auto c = MakeFilled(std::make_integer_sequence<int, 48>{});
    for (auto _ : state) {
        auto service = c->Resolve<Service<23>>();
        benchmark::DoNotOptimize(service);
    }
}
BENCHMARK(BM_ResolveCreatedSingle);

// A child container asked for its parent's single: one missed lookup, then the parent's.
void BM_ResolveParentSingleThroughChild(benchmark::State& state) {
    const auto parent = MakeFilled(std::make_integer_sequence<int, 48>{});
    const auto child = parent->CreateChild();
    child->BindInstance(Service<1000>{});
    for (auto _ : state) {
        auto service = child->Resolve<Service<23>>();
        benchmark::DoNotOptimize(service);
    }
}
BENCHMARK(BM_ResolveParentSingleThroughChild);

}  // namespace

// Entity world costs: walking a large filter, and adding and deleting a component on an entity
// of a 10,000-entity filter.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ecs/World.h"

namespace {

struct Position {
    float x;
    float y;
};
struct Velocity {
    float x;
    float y;
};
struct Stunned {
    float seconds;
};
struct Health {
    int value;
};
struct Armor {
    int value;
};

// Integer reads keep the loop's own arithmetic off the measurement: a float sum would chain one
// floating-point add latency per entity.
void BM_WalkFilterReadingTwoComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    auto health = world.GetPool<Health>();
    auto armor = world.GetPool<Armor>();
    for (int i = 0; i < count; ++i) {
        const int e = world.NewEntity();
        health->Add(e).value = i;
        armor->Add(e).value = i % 7;
    }
    auto armored = world.Filter<Health>().Inc<Armor>().End();
    for (auto _ : state) {
        long long sum = 0;
        for (int e : *armored) {
            sum += health->Get(e).value + armor->Get(e).value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["per_entity"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkFilterReadingTwoComponents)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

enum class Term { None, Included, Excluded };

// One entity of a 10,000-entity filter gets a component and loses it again, repeatedly. With
// Term::None the component is not a term of the filter; otherwise each add and delete also
// moves the entity out of and back into the filter (or the reverse).
void BM_AddDelComponent(benchmark::State& state) {
    const auto term = static_cast<Term>(state.range(0));
    engine::World world;
    auto positions = world.GetPool<Position>();
    auto velocities = world.GetPool<Velocity>();
    auto stunned = world.GetPool<Stunned>();
    std::shared_ptr<engine::Filter> filter;
    switch (term) {
        case Term::None:
            filter = world.Filter<Position>().Inc<Velocity>().End();
            break;
        case Term::Included:
            filter = world.Filter<Position>().Inc<Velocity>().Inc<Stunned>().End();
            break;
        case Term::Excluded:
            filter = world.Filter<Position>().Inc<Velocity>().Exc<Stunned>().End();
            break;
    }
    constexpr int kMembers = 10'000;
    for (int i = 0; i < kMembers; ++i) {
        const int e = world.NewEntity();
        positions->Add(e);
        velocities->Add(e);
        if (term == Term::Included) {
            stunned->Add(e);
        }
    }
    const int subject = kMembers / 2;
    if (term == Term::Included) {
        stunned->Del(subject);
    }
    for (auto _ : state) {
        stunned->Add(subject).seconds = 1.0f;
        stunned->Del(subject);
    }
    benchmark::DoNotOptimize(filter->GetEntitiesCount());
    state.counters["filter_size"] = filter->GetEntitiesCount();
}
BENCHMARK(BM_AddDelComponent)
    ->ArgName("term")
    ->Arg(static_cast<int>(Term::None))
    ->Arg(static_cast<int>(Term::Included))
    ->Arg(static_cast<int>(Term::Excluded));

}  // namespace

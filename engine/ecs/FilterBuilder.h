#pragma once
// FilterBuilder: the terms of a filter, from World::Filter<T>():
//
//     auto enemies = world.Filter<Enemy>().Inc<Health>().Exc<Dead>().End();
//
// End() returns the world's filter for exactly these terms, made on first request: the same
// included and excluded types, in any order, give the same filter object (the capacity of a
// later request is then ignored). A type named twice, or both included and excluded, is a
// programmer error.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ecs/World.h"

namespace engine {

class FilterBuilder {
public:
    template <class U>
    FilterBuilder& Inc() {
        included_.push_back(world_->GetPool<U>()->GetId());
        return *this;
    }
    template <class V>
    FilterBuilder& Exc() {
        excluded_.push_back(world_->GetPool<V>()->GetId());
        return *this;
    }
    // capacity: the initial size of the member list (it doubles when full).
    std::shared_ptr<Filter> End(int capacity = 512) {
        return world_->MakeFilter(included_, excluded_, capacity);
    }

private:
    friend class World;
    explicit FilterBuilder(World& world) : world_(&world) {}

    World* world_;
    std::vector<std::int16_t> included_;
    std::vector<std::int16_t> excluded_;
};

template <class T>
FilterBuilder World::Filter() {
    FilterBuilder builder(*this);
    builder.Inc<T>();
    return builder;
}

}  // namespace engine

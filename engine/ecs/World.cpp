/*
 * Keeps the entity table, the pools by component type and the filters by term set in step with one
 * another. The sign of an entry in gens_ separates live entities from freed ones, and liveness
 * tests and handle lookups rest on it. When the table grows, existing filters are resized with it;
 * a new filter is first filled from the entities already present and only then linked to its
 * pools. Destroy deletes entities while the world still counts as alive, then detaches and drops
 * pools and filters, and tells the listeners last.
 */
#include "engine/ecs/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>
#include <string>

#include "engine/core/Exceptions.h"

#include "engine/ecs/IWorldEventListener.h"

namespace engine {

namespace {

// The modulus leaves remainders 0 to 0x7FFFFFFE, so adding one gives 1 to 0x7FFFFFFF. Zero stays
// free to mean "never handed out", and each generation can be negated without overflow.
constexpr std::uint32_t kMaxGeneration = 0x7FFFFFFFu;

// Shared by all worlds in the process. Relaxed order is enough because only the uniqueness of the
// drawn numbers matters, not the order of other memory accesses.
std::atomic<std::uint32_t> g_generations{0};
std::atomic<int> g_componentTypes{0};

// 1 .. 2^31 - 1, then around again.
std::int32_t NextGeneration() noexcept {
    const std::uint32_t n = g_generations.fetch_add(1, std::memory_order_relaxed) % kMaxGeneration;
    return static_cast<std::int32_t>(n + 1);
}

}  // namespace

int detail::NextComponentTypeIndex() noexcept {
    return g_componentTypes.fetch_add(1, std::memory_order_relaxed);
}

World::World() {
    // Resized, not just reserved: gens_.size() is the table's capacity, which NewEntity compares
    // with size_ and doubles, so it must not start at zero. The zeros mark ids not yet handed out.
    gens_.resize(kInitialCapacity);
    freeIds_.reserve(kInitialCapacity);
    pools_.reserve(kInitialCapacity);
    filters_.reserve(kInitialCapacity);
}

World::~World() {
    Destroy();
}

int World::NewEntity() {
    assert(alive_ && !destroying_ && "World::NewEntity: the world is destroyed");
    // Repeats the assert for builds without asserts, where the caller gets -1 instead of an id.
    if (!alive_ || destroying_) {
        return -1;
    }
    int entity;
    if (!freeIds_.empty()) {
        entity = freeIds_.back();
        freeIds_.pop_back();
    } else {
        // The table grows before the new id is taken, so both gens_ and every filter's per-entity
        // data cover that id by the time listeners hear of it. With 512 ids handed out and none
        // free, the next call grows the table to 1024 and returns 512.
        if (static_cast<std::size_t>(size_) == gens_.size()) {
            gens_.resize(gens_.size() * 2);
            for (const auto& filter : filters_) {
                filter->Resize(gens_.size());
            }
            for (std::size_t i = 0; i < listeners_.size(); ++i) {
                listeners_[i]->OnWorldResized(static_cast<int>(gens_.size()));
            }
        }
        entity = size_++;
    }
    gens_[static_cast<std::size_t>(entity)] = NextGeneration();
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnEntityCreated(entity);
    }
    return entity;
}

void World::DelEntity(int entity) {
    if (!IsEntityAlive(entity)) {
        throw ArgumentException("World::DelEntity: entity " + std::to_string(entity) + " is not alive");
    }
    // Components go while the generation is still positive, so the entity still counts as alive
    // during these removals.
    for (std::size_t i = 0; i < pools_.size(); ++i) {
        if (pools_[i]->Has(entity)) {
            pools_[i]->Del(entity);
        }
    }
    // Negation marks the id as freed yet keeps it non-zero: 7 becomes -7, and a handle holding 7
    // no longer matches. The id is already in freeIds_ when listeners are told, so a listener that
    // creates an entity there can get the same id back.
    gens_[static_cast<std::size_t>(entity)] = -gens_[static_cast<std::size_t>(entity)];
    freeIds_.push_back(entity);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnEntityDestroyed(entity);
    }
}

std::int32_t World::GetEntityGen(int entity) const noexcept {
    if (entity < 0 || entity >= size_) {
        return 0;
    }
    return gens_[static_cast<std::size_t>(entity)];
}

bool World::IsEntityAlive(int entity) const noexcept {
    return alive_ && entity >= 0 && entity < size_ && gens_[static_cast<std::size_t>(entity)] > 0;
}

void World::Destroy() {
    if (!alive_ || destroying_) {
        return;
    }
    // alive_ must stay true through the loop, since DelEntity throws for an entity of a dead
    // world. This flag meanwhile stops NewEntity and makes a nested Destroy return at once.
    destroying_ = true;
    for (int entity = 0; entity < size_; ++entity) {
        if (gens_[static_cast<std::size_t>(entity)] > 0) {
            DelEntity(entity);
        }
    }
    alive_ = false;
    for (const auto& filter : filters_) {
        filter->Detach();
    }
    // Pools hold raw pointers to filters, so they are detached before filters_ gives up its
    // ownership below.
    for (const auto& pool : pools_) {
        pool->Detach();
    }
    filters_.clear();
    filtersByTerms_.clear();
    pools_.clear();
    // Clearing the type table sends a later GetPool to its branch for destroyed worlds instead of
    // indexing the emptied pools_.
    poolIdsByType_.clear();
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<std::int32_t>().swap(gens_);
    std::vector<int>().swap(freeIds_);
    size_ = 0;
    // The list is moved out first, so listeners are called on a world that is already empty and
    // holds no listeners.
    const std::vector<IWorldEventListener*> listeners = std::move(listeners_);
    listeners_.clear();
    for (IWorldEventListener* listener : listeners) {
        listener->OnWorldDestroyed(*this);
    }
    destroying_ = false;
}

std::shared_ptr<PoolBase> World::GetPoolById(int id) const noexcept {
    if (id < 0 || static_cast<std::size_t>(id) >= pools_.size()) {
        return nullptr;
    }
    return pools_[static_cast<std::size_t>(id)];
}

PackedEntity World::PackEntity(int entity) const noexcept {
    return PackedEntity{entity, GetEntityGen(entity)};
}

bool World::TryUnpackEntity(const PackedEntity& packed, int& entity) const noexcept {
    // Written before any check, so the caller's variable changes even when the result is false.
    entity = packed.Id;
    if (!alive_ || packed.Id < 0 || packed.Id >= size_) {
        return false;
    }
    const std::int32_t gen = gens_[static_cast<std::size_t>(packed.Id)];
    // Equality alone is not enough: a handle packed from a deleted entity carries the same
    // negative generation as the table, and the sign test rejects it.
    return gen > 0 && gen == packed.Gen;
}

int World::UnpackEntity(const PackedEntity& packed) const {
    int entity = -1;
    if (!TryUnpackEntity(packed, entity)) {
        throw ArgumentException("World::UnpackEntity: the handle {" + std::to_string(packed.Id) + ", " +
                                std::to_string(packed.Gen) + "} does not name a live entity of this world");
    }
    return entity;
}

bool TryUnpackEntity(const World* world, const PackedEntity& packed, int& entity) noexcept {
    if (world == nullptr) {
        entity = packed.Id;
        return false;
    }
    return world->TryUnpackEntity(packed, entity);
}

void World::AddEventListener(IWorldEventListener* listener) {
    if (listener == nullptr) {
        throw ArgumentException("World::AddEventListener: null listener");
    }
    // Duplicates are accepted: a listener added twice is called twice, and each
    // RemoveEventListener takes out one registration.
    listeners_.push_back(listener);
}

void World::RemoveEventListener(IWorldEventListener* listener) {
    const auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) {
        listeners_.erase(it);
    }
}

void World::NotifyEntityChanged(int entity, std::int16_t poolId, bool added) {
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnEntityChanged(entity, poolId, added);
    }
}

// The id is the next index in pools_, so the caller must append the pool before reserving another;
// otherwise two types would share an id.
std::int16_t World::ReservePoolId(std::size_t typeIndex) {
    assert(pools_.size() < 32767 && "World: too many component types for 16-bit pool ids");
    if (typeIndex >= poolIdsByType_.size()) {
        poolIdsByType_.resize(typeIndex + 1, -1);
    }
    const auto id = static_cast<std::int16_t>(pools_.size());
    poolIdsByType_[typeIndex] = id;
    return id;
}

// Sorting and removing duplicates makes the order of terms irrelevant, so equal requests share one
// filter. For a filter that already exists, capacity is ignored.
std::shared_ptr<engine::Filter> World::MakeFilter(std::vector<std::int16_t> included,
                                                  std::vector<std::int16_t> excluded,
                                                  int capacity) {
    if (!alive_) {
        return std::shared_ptr<engine::Filter>(new engine::Filter(nullptr, 0, 1, 0));
    }
    std::sort(included.begin(), included.end());
    std::sort(excluded.begin(), excluded.end());
    assert(std::adjacent_find(included.begin(), included.end()) == included.end() &&
           "World::Filter: a component is included twice");
    assert(std::adjacent_find(excluded.begin(), excluded.end()) == excluded.end() &&
           "World::Filter: a component is excluded twice");
    included.erase(std::unique(included.begin(), included.end()), included.end());
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
#ifndef NDEBUG
    std::vector<std::int16_t> both;
    std::set_intersection(included.begin(), included.end(), excluded.begin(), excluded.end(),
                          std::back_inserter(both));
    assert(both.empty() && "World::Filter: a component is both included and excluded");
#endif

    std::vector<std::int16_t> terms = included;
    // Pool ids are never negative, so -1 separates the two lists. Including {2, 5} and excluding
    // {1} gives {2, 5, -1, 1}; without it, including {2} and excluding {5, 1} could give the same
    // key.
    terms.push_back(-1);
    terms.insert(terms.end(), excluded.begin(), excluded.end());
    if (const auto found = filtersByTerms_.find(terms); found != filtersByTerms_.end()) {
        return filters_[found->second];
    }

    assert(excluded.size() < engine::Filter::kExcludedStep &&
           "World::Filter: too many excluded terms");
    auto filter = std::shared_ptr<engine::Filter>(
        new engine::Filter(this, included.size(), capacity, gens_.size()));
    std::vector<PoolBase*> includedPools;
    std::vector<PoolBase*> excludedPools;
    for (const std::int16_t id : included) {
        includedPools.push_back(pools_[static_cast<std::size_t>(id)].get());
    }
    for (const std::int16_t id : excluded) {
        excludedPools.push_back(pools_[static_cast<std::size_t>(id)].get());
    }
    for (int entity = 0; entity < size_; ++entity) {
        if (gens_[static_cast<std::size_t>(entity)] <= 0) {
            continue;
        }
        // One number holds both tests: each included component adds 1 and each excluded one adds
        // kExcludedStep. An entity with two included components and one excluded gets 2 +
        // kExcludedStep.
        int count = 0;
        for (const PoolBase* pool : includedPools) {
            count += pool->Has(entity) ? 1 : 0;
        }
        for (const PoolBase* pool : excludedPools) {
            count += pool->Has(entity) ? engine::Filter::kExcludedStep : 0;
        }
        filter->counts_[static_cast<std::size_t>(entity)] = static_cast<std::uint16_t>(count);
        if (count == filter->matchCount_) {
            filter->Insert(entity);
        }
    }
    for (PoolBase* pool : includedPools) {
        pool->includedBy_.push_back(filter.get());
    }
    for (PoolBase* pool : excludedPools) {
        pool->excludedBy_.push_back(filter.get());
    }
    // The stored index is filters_.size() before the append, so these two lines must keep their
    // order.
    filtersByTerms_.emplace(std::move(terms), filters_.size());
    filters_.push_back(filter);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->OnFilterCreated(filter);
    }
    return filter;
}

}  // namespace engine

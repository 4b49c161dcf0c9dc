#pragma once
// The entity world: integer entities with generations, one Pool<T> per component type, and
// filters over sets of components. All combat state of the game lives in one world; the world is
// replaced on every scene load.
//
// Entities: NewEntity() hands out the lowest never-used id, or the most recently freed one. Each
// id has a generation, positive while the entity lives; deleting stores its negation, and every
// NewEntity draws a fresh one from a process-wide counter. So generations do not repeat across
// worlds of a process (until 2^31 - 1 entities have been made), and a PackedEntity from a
// destroyed world never unpacks in a newer one even when the ids coincide. An entity whose last
// component is removed stays alive until DelEntity.
//
// Pools and filters are handed out as std::shared_ptr and outlive the world safely: Destroy()
// (also run by the destructor) deletes every entity, then empties and detaches every pool and
// filter taken from the world; from then on they read as empty. A destroyed world hands out new
// empty, detached pools and filters (GetPool, Filter().End()) instead of failing, and NewEntity on
// it is a programmer error.
//
// Sizes: the entity table, each pool's storage and each filter's member list start at 512 and
// double when full. Pool ids are per world and 16-bit (at most 32767 pools). A filter has at
// most 255 included and 255 excluded terms.
//
// Listeners (AddEventListener) are not owned and must be removed before they are destroyed; with
// none registered a change costs one test of an empty list. Adding or removing listeners from
// inside a notification is not supported.
//
// A world is used from one thread at a time.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/ecs/Filter.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"

namespace engine {

class FilterBuilder;
class IWorldEventListener;

namespace detail {
int NextComponentTypeIndex() noexcept;

// A process-wide dense index per component type, for a world's type -> pool table.
template <class T>
int ComponentTypeIndex() noexcept {
    static const int index = NextComponentTypeIndex();
    return index;
}
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    int NewEntity();
    // Removes every component of the entity (each a change for filters and listeners), then frees
    // its id. The entity must be alive (ArgumentException).
    void DelEntity(int entity);
    // Positive while alive, negative once deleted; 0 for an id never handed out, and for every id
    // once the world is destroyed.
    std::int32_t GetEntityGen(int entity) const noexcept;
    // The number of entity ids handed out so far (alive or freed); ids run from 0 below it.
    int GetWorldSize() const noexcept { return size_; }
    bool IsAlive() const noexcept { return alive_; }
    bool IsEntityAlive(int entity) const noexcept;
    // Deletes every entity, empties every pool and filter taken from the world, then tells the
    // listeners. Idempotent.
    void Destroy();

    // The world's pool of T, made on first request; later requests return the same pool.
    template <class T>
    std::shared_ptr<Pool<T>> GetPool();
    // nullptr when no pool has that id.
    std::shared_ptr<PoolBase> GetPoolById(int id) const noexcept;

    // Starts a filter with T as its first included term; see FilterBuilder.
    template <class T>
    FilterBuilder Filter();

    // Does not check that the entity is alive.
    PackedEntity PackEntity(int entity) const noexcept;
    // Sets entity to packed.Id, then tells whether the handle names a live entity of this live
    // world: the id is below GetWorldSize() and its generation is positive and equals packed.Gen.
    bool TryUnpackEntity(const PackedEntity& packed, int& entity) const noexcept;
    // The entity of a handle known to be live (ArgumentException otherwise); use TryUnpackEntity
    // when it may not be.
    int UnpackEntity(const PackedEntity& packed) const;

    void AddEventListener(IWorldEventListener* listener);
    void RemoveEventListener(IWorldEventListener* listener);

private:
    friend class PoolBase;
    friend class FilterBuilder;

    static constexpr std::size_t kInitialCapacity = 512;

    std::int16_t ReservePoolId(std::size_t typeIndex);
    std::shared_ptr<engine::Filter> MakeFilter(std::vector<std::int16_t> included,
                                               std::vector<std::int16_t> excluded, int capacity);
    void NotifyEntityChanged(int entity, std::int16_t poolId, bool added);

    std::vector<std::int32_t> gens_;  // per id; sized to the table's capacity
    int size_ = 0;
    std::vector<int> freeIds_;
    std::vector<std::shared_ptr<PoolBase>> pools_;  // indexed by pool id
    std::vector<int> poolIdsByType_;                // ComponentTypeIndex -> pool id, or -1
    std::vector<std::shared_ptr<engine::Filter>> filters_;
    std::map<std::vector<std::int16_t>, std::size_t> filtersByTerms_;  // -> index in filters_
    std::vector<IWorldEventListener*> listeners_;
    bool alive_ = true;
    bool destroying_ = false;
};

// TryUnpackEntity for a world that may be gone: false when world is null.
bool TryUnpackEntity(const World* world, const PackedEntity& packed, int& entity) noexcept;

template <class T>
std::shared_ptr<Pool<T>> World::GetPool() {
    const auto typeIndex = static_cast<std::size_t>(detail::ComponentTypeIndex<T>());
    if (typeIndex < poolIdsByType_.size() && poolIdsByType_[typeIndex] >= 0) {
        return std::static_pointer_cast<Pool<T>>(
            pools_[static_cast<std::size_t>(poolIdsByType_[typeIndex])]);
    }
    if (!alive_) {
        return std::shared_ptr<Pool<T>>(new Pool<T>(nullptr, -1));
    }
    const std::int16_t id = ReservePoolId(typeIndex);
    auto pool = std::shared_ptr<Pool<T>>(new Pool<T>(this, id));
    pools_.push_back(pool);
    return pool;
}

}  // namespace engine

// World::Filter<T>() and FilterBuilder need each other complete; including the builder here lets
// either header be included alone.
#include "engine/ecs/FilterBuilder.h"

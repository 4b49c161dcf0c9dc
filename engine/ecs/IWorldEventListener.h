#pragma once
// Notifications of a world's structural changes, for editor views. Listeners are called
// synchronously, in the order they were added, after the change has been made.

#include <cstdint>
#include <memory>

namespace engine {

class Filter;
class World;

class IWorldEventListener {
public:
    virtual ~IWorldEventListener() = default;
    virtual void OnEntityCreated(int entity) = 0;
    // A component of the pool with poolId was added to (added) or removed from the entity.
    virtual void OnEntityChanged(int entity, std::int16_t poolId, bool added) = 0;
    // Called after every component of the entity has been removed and its generation changed.
    virtual void OnEntityDestroyed(int entity) = 0;
    virtual void OnFilterCreated(const std::shared_ptr<Filter>& filter) = 0;
    // The entity table grew to newCapacity slots.
    virtual void OnWorldResized(int newCapacity) = 0;
    // Called once, after every entity is gone and every pool and filter has been emptied.
    virtual void OnWorldDestroyed(World& world) = 0;
};

}  // namespace engine

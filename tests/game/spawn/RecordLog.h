/*
 * Listens to a world's events while the log is alive and keeps, per entity, the names of the pools
 * that records were added to. Removing a record leaves its name in the list; destroying the entity
 * drops the whole list.
 */
#pragma once
// The type names of the records added to each entity of a world, in the order added.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/IWorldEventListener.h"
#include "engine/ecs/PoolBase.h"
#include "engine/ecs/World.h"

namespace CodeBase {

class RecordLog final : public engine::IWorldEventListener {
public:
    explicit RecordLog(engine::World& world) : _world(world) { _world.AddEventListener(this); }
    ~RecordLog() override { _world.RemoveEventListener(this); }
    RecordLog(const RecordLog&) = delete;
    RecordLog& operator=(const RecordLog&) = delete;

    // Asking about an entity with no additions inserts and returns an empty list, which is why
    // this is not const.
    const std::vector<std::string>& Of(int entity) { return _records[entity]; }
    // Counts creations, so destroying an entity does not lower it.
    int Entities() const noexcept { return _created; }

    void OnEntityCreated(int) override { ++_created; }
    void OnEntityChanged(int entity, std::int16_t poolId, bool added) override {
        if (added) {
            _records[entity].emplace_back(_world.GetPoolById(poolId)->GetTypeName());
        }
    }
    void OnEntityDestroyed(int entity) override { _records.erase(entity); }
    void OnFilterCreated(const std::shared_ptr<engine::Filter>&) override {}
    void OnWorldResized(int) override {}
    void OnWorldDestroyed(engine::World&) override {}

private:
    engine::World& _world;
    std::map<int, std::vector<std::string>> _records;
    int _created = 0;
};

}  // namespace CodeBase

#pragma once
// Editor-only mirror of one entity world as scene objects, for inspection: a root "ECS" kept
// across scene loads, under it "Entities", and under that one object per live entity, named by
// its id and carrying an EcsEntityDebug plus one EcsComponentDebug per component it holds. An
// entity with a SceneObjectComponent is renamed "<id> (<scene object's name>)" one frame after
// that component is added. When the world is destroyed the whole "ECS" tree goes with it; the
// next world gets a new root.
//
// The rename is skipped when, after its one-frame wait, the entity's object is gone (the entity
// was deleted or its world destroyed), the component has been removed meanwhile, or the linked
// scene object has been destroyed.
//
// The view registers itself with the world on construction and leaves it when destroyed; it must
// not outlive the world it was made for.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ecs/IWorldEventListener.h"
#include "engine/scene/Ref.h"

namespace engine {
class PoolBase;
class SceneObject;
class World;
}  // namespace engine

namespace CodeBase {

class EcsDebug final : public engine::IWorldEventListener {
public:
    explicit EcsDebug(engine::World& world);
    ~EcsDebug() override;
    EcsDebug(const EcsDebug&) = delete;
    EcsDebug& operator=(const EcsDebug&) = delete;

    void OnEntityCreated(int entity) override;
    void OnEntityChanged(int entity, std::int16_t poolId, bool added) override;
    void OnEntityDestroyed(int entity) override;
    void OnFilterCreated(const std::shared_ptr<engine::Filter>& filter) override;
    void OnWorldResized(int newCapacity) override;
    void OnWorldDestroyed(engine::World& world) override;

    // The root "ECS"; empty once the world is destroyed.
    const engine::Ref<engine::SceneObject>& WorldObject() const noexcept { return _worldObject; }

private:
    void CreateWorldObject();
    static engine::SceneObject* CreateDebugObject(std::string name, engine::SceneObject* parent);

    engine::World* _world;
    engine::Ref<engine::SceneObject> _worldObject;
    engine::Ref<engine::SceneObject> _entitiesParent;
    std::unordered_map<int, engine::Ref<engine::SceneObject>> _entities;
};

}  // namespace CodeBase

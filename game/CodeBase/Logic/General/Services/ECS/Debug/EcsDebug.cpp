/*
 * Turns the world's events into scene objects. The constructor builds the root objects and then
 * starts listening; a created entity gets an object stored by its id, component changes add or
 * destroy views on that object, and the entity's end destroys the object and drops its entry.
 * Objects are held through engine::Ref, which tests false once its object is gone, so component
 * changes and the delayed rename check it before use.
 */
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsDebug.h"

#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsComponentDebug.h"
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsEntityDebug.h"
#include "engine/ecs/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

namespace {

// Waits one frame so that whoever added the component has finished setting it.
engine::Task<> RenameAfterFrame(engine::Ref<engine::SceneObject> entityObject,
                                std::shared_ptr<engine::PoolBase> pool, int entity) {
    co_await engine::Yield();
    if (!entityObject || !pool->Has(entity)) {
        co_return;
    }
    // The cast is valid only because the caller starts this task solely for a pool whose component
    // type is SceneObjectComponent.
    const auto& component = *static_cast<const SceneObjectComponent*>(pool->GetRaw(entity));
    if (const engine::Ref<engine::SceneObject>& linked = component.SceneObject()) {
        // Entity 12 linked to an object named Door is shown as "12 (Door)".
        entityObject->SetName(std::to_string(entity) + " (" + linked->Name() + ")");
    }
}

}  // namespace

EcsDebug::EcsDebug(engine::World& world) : _world(&world) {
    // The tree must exist before the listener is added, because new entity objects are parented
    // under "Entities".
    CreateWorldObject();
    _world->AddEventListener(this);
}

EcsDebug::~EcsDebug() {
    _world->RemoveEventListener(this);
}

void EcsDebug::CreateWorldObject() {
    engine::SceneObject* root = CreateDebugObject("ECS", nullptr);
    engine::SceneManager::Instance().DontDestroyOnLoad(root);
    _worldObject = root;
    _entitiesParent = CreateDebugObject("Entities", root);
}

engine::SceneObject* EcsDebug::CreateDebugObject(std::string name, engine::SceneObject* parent) {
    // The engine has no edit lock for objects; the debug tree is read-only by convention.
    return engine::SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr);
}

void EcsDebug::OnEntityCreated(int entity) {
    engine::SceneObject* object = CreateDebugObject(std::to_string(entity), _entitiesParent.Get());
    object->AddComponent<EcsEntityDebug>()->Initialize(entity);
    _entities[entity] = object;
}

void EcsDebug::OnEntityChanged(int entity, std::int16_t poolId, bool added) {
    const auto found = _entities.find(entity);
    if (found == _entities.end() || !found->second) {
        return;
    }
    engine::SceneObject& object = *found->second;
    std::shared_ptr<engine::PoolBase> pool = _world->GetPoolById(poolId);
    if (added) {
        object.AddComponent<EcsComponentDebug>()->Initialize(entity, pool);
        if (pool && pool->GetComponentType() == engine::TypeIdOf<SceneObjectComponent>()) {
            // The object reference and the pool are passed by value, so the waiting task does not
            // depend on the map entry, which may be erased during that frame.
            RenameAfterFrame(found->second, std::move(pool), entity).Forget();
        }
        return;
    }
    for (EcsComponentDebug* view : object.GetComponents<EcsComponentDebug>()) {
        // A destroyed component can still be listed for a while, so one already marked is passed
        // over. If a component is removed, added and removed again in quick succession, the second
        // removal must find the newer view, not the marked one.
        if (!view->IsDestroyRequested() && view->Entity() == entity && view->Pool() == pool) {
            engine::Object::Destroy(view);
            return;
        }
    }
}

void EcsDebug::OnEntityDestroyed(int entity) {
    const auto found = _entities.find(entity);
    if (found == _entities.end()) {
        return;
    }
    engine::Object::Destroy(found->second.Get());
    _entities.erase(found);
}

void EcsDebug::OnFilterCreated(const std::shared_ptr<engine::Filter>&) {}

void EcsDebug::OnWorldResized(int) {}

void EcsDebug::OnWorldDestroyed(engine::World&) {
    // Destroying the root takes "Entities" and the entity objects with it, so only the map is left
    // to clear.
    engine::Object::Destroy(_worldObject.Get());
    _entities.clear();
}

}  // namespace CodeBase

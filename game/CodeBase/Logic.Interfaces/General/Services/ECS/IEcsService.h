#pragma once
// The game's single access point to the entity world. Every operation acts on the world that is
// current at the moment of the call; the world is replaced when a scene load begins.
//
// GetPool<T>() and GetFilter<T>() stand for generic interface operations: they are non-virtual
// templates over CurrentWorld().

#include <memory>

#include "engine/ecs/FilterBuilder.h"
#include "engine/ecs/PackedEntity.h"
#include "engine/ecs/Pool.h"
#include "engine/ecs/World.h"

namespace CodeBase {

class IEcsService {
public:
    virtual ~IEcsService() = default;

    virtual int AddEntity() = 0;
    virtual void DelEntity(int entity) = 0;
    virtual engine::PackedEntity PackEntity(int entity) = 0;
    // Throws an argument-null error named "Entity not found" when the handle does not unpack.
    virtual int UnpackEntity(engine::PackedEntity packedEntity) = 0;
    // Always sets `entity` to the handle's id; true only while that entity lives in the current world.
    virtual bool TryUnpackEntity(engine::PackedEntity packedEntity, int& entity) = 0;
    virtual engine::World& CurrentWorld() = 0;

    // The current world's pool of T (the same pool for every call within one world).
    template <class T>
    std::shared_ptr<engine::Pool<T>> GetPool() {
        return CurrentWorld().template GetPool<T>();
    }
    // A new filter description of the current world including T, open for more terms.
    template <class T>
    engine::FilterBuilder GetFilter() {
        return CurrentWorld().template Filter<T>();
    }
};

}  // namespace CodeBase

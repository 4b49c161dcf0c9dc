#pragma once
// Editor-only: one component of an entity in the entity view (EcsDebug): the entity and the pool
// that holds the component.

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class PoolBase;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class EcsComponentDebug final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<EcsComponentDebug>& type);

    int Entity() const noexcept { return entity; }
    const std::shared_ptr<engine::PoolBase>& Pool() const noexcept { return pool; }
    void Initialize(int entityId, std::shared_ptr<engine::PoolBase> entityPool);

private:
    int entity = 0;
    std::shared_ptr<engine::PoolBase> pool;
};

}  // namespace CodeBase

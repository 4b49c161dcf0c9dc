/*
 * Stores the entity id and pool given to Initialize; only the id is exposed to reflection.
 */
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsComponentDebug.h"

#include "engine/assets/Reflection.h"
#include "engine/ecs/PoolBase.h"

namespace CodeBase {

void EcsComponentDebug::Reflect(engine::TypeBuilder<EcsComponentDebug>& type) {
    type.Field("entity", &EcsComponentDebug::entity);
}

void EcsComponentDebug::Initialize(int entityId, std::shared_ptr<engine::PoolBase> entityPool) {
    entity = entityId;
    // Shares ownership, so the pool lives at least as long as this view.
    pool = std::move(entityPool);
}

ENGINE_REGISTER_COMPONENT(EcsComponentDebug)

}  // namespace CodeBase

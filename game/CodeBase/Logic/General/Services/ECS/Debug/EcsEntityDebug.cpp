/*
 * Keeps the entity id given to Initialize and exposes it to reflection as "entity".
 */
#include "CodeBase/Logic/General/Services/ECS/Debug/EcsEntityDebug.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void EcsEntityDebug::Reflect(engine::TypeBuilder<EcsEntityDebug>& type) {
    type.Field("entity", &EcsEntityDebug::entity);
}

void EcsEntityDebug::Initialize(int entityId) {
    entity = entityId;
}

ENGINE_REGISTER_COMPONENT(EcsEntityDebug)

}  // namespace CodeBase

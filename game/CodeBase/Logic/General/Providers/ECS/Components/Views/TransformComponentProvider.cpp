/*
 * Links an entity to the transform of its view object.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/TransformComponentProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

// Keeps the service, not a pool, so each Provide call reaches whichever world is current then.
TransformComponentProvider::TransformComponentProvider(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

void TransformComponentProvider::Provide(int entity,
                                         const engine::Ref<engine::Transform>& transform) {
    _ecsService->GetPool<TransformComponent>()->Add(entity) = TransformComponent(transform);
}

}  // namespace CodeBase

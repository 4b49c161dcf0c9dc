/*
 * Links an entity to the scene object that represents it.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/SceneObjectComponentProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

SceneObjectComponentProvider::SceneObjectComponentProvider(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

// An empty reference is accepted and recorded as such, which the level's blocks rely on when a
// block's transform no longer lives.
void SceneObjectComponentProvider::Provide(int entity,
                                           const engine::Ref<engine::SceneObject>& sceneObject) {
    _ecsService->GetPool<SceneObjectComponent>()->Add(entity) = SceneObjectComponent(sceneObject);
}

}  // namespace CodeBase

/*
 * Walks the level's blocks once and makes one tagged entity per array element, passing the view
 * references through the shared component providers. The entities aren't returned, so other code
 * can reach them only through the world.
 */
#include "CodeBase/Logic/General/Providers/ECS/Entities/LevelEntityProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ISceneObjectComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Views/ITransformComponentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

LevelEntityProvider::LevelEntityProvider(
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<ISceneObjectComponentProvider> sceneObjectComponentProvider,
    std::shared_ptr<ITransformComponentProvider> transformComponentProvider)
    : _ecsService(std::move(ecsService)),
      _sceneObjectComponentProvider(std::move(sceneObjectComponentProvider)),
      _transformComponentProvider(std::move(transformComponentProvider)) {}

void LevelEntityProvider::Provide(LevelMediator& levelMediator) {
    // An empty array adds nothing. A second call for the same level adds a second set of entities.
    for (const engine::Ref<engine::Transform>& block : levelMediator.Blocks()) {
        const int entity = _ecsService->AddEntity();
        // The test guards the dereference. With three blocks of which the second is destroyed,
        // three entities still result, the second holding a null object.
        _sceneObjectComponentProvider->Provide(entity, block ? block->GetSceneObject() : nullptr);
        _transformComponentProvider->Provide(entity, block);
        _ecsService->GetPool<BlockTag>()->Add(entity);
    }
}

}  // namespace CodeBase

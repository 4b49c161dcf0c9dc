#pragma once
// Turns the level's blocks into entities: for each transform of LevelMediator::Blocks, in array
// order, an entity with SceneObjectComponent (the block's object), TransformComponent and
// BlockTag, in this order. An element of Blocks that no longer refers to a live transform still
// gets its entity, with empty references.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/ILevelEntityProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;
class ISceneObjectComponentProvider;
class ITransformComponentProvider;

class LevelEntityProvider final : public ILevelEntityProvider {
public:
    ENGINE_INJECT(LevelEntityProvider(
        std::shared_ptr<IEcsService> ecsService,
        std::shared_ptr<ISceneObjectComponentProvider> sceneObjectComponentProvider,
        std::shared_ptr<ITransformComponentProvider> transformComponentProvider));

    void Provide(LevelMediator& levelMediator) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
    std::shared_ptr<ISceneObjectComponentProvider> _sceneObjectComponentProvider;
    std::shared_ptr<ITransformComponentProvider> _transformComponentProvider;
};

}  // namespace CodeBase

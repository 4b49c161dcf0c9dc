#pragma once
// Spawns the level: the "Level" template instantiated under "Game - Objects" with its own local
// placement, its blocks made entities, its view returned (registering it is the caller's step).
// Fails with the template load's error, or with an engine::InvalidOperationException when no
// template loads under the key or its root has no LevelMediator (the copy is then destroyed). When
// the scene that asked for the level unloads during the load, the spawn ends cancelled and places
// nothing.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Levels/ILevelFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IGameParentProvider;
class ILevelEntityProvider;

class LevelFactory final : public ILevelFactory, public std::enable_shared_from_this<LevelFactory> {
public:
    ENGINE_INJECT(LevelFactory(std::shared_ptr<IAddressableService> addressableService,
                               std::shared_ptr<IGameParentProvider> gameParentProvider,
                               std::shared_ptr<ILevelEntityProvider> levelEntityProvider));

    engine::Task<engine::Ref<LevelMediator>> SpawnAsync() override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IGameParentProvider> _gameParentProvider;
    std::shared_ptr<ILevelEntityProvider> _levelEntityProvider;
};

}  // namespace CodeBase

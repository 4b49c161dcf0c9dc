#pragma once
// Spawns the hero: the "Hero" template instantiated at a world position with no rotation under
// "Game - Objects", the tree "HeroBehaviorTree" loaded, and the hero's entity made; returns its
// handle. Fails with a load's error, or with an engine::InvalidOperationException when no template
// or tree loads under its key or the template's root has no HeroMediator (that copy is then
// destroyed; a missing tree leaves the placed hero without an entity). When the scene that asked
// for the hero unloads during a load, the spawn ends cancelled.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Heroes/IHeroFactory.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IAddressableService;
class IGameParentProvider;
class IHeroEntityProvider;

class HeroFactory final : public IHeroFactory, public std::enable_shared_from_this<HeroFactory> {
public:
    ENGINE_INJECT(HeroFactory(std::shared_ptr<IAddressableService> addressableService,
                              std::shared_ptr<IHeroEntityProvider> heroEntityProvider,
                              std::shared_ptr<IGameParentProvider> gameParentProvider));

    engine::Task<engine::PackedEntity> SpawnAsync(engine::Vector3 position) override;

private:
    std::shared_ptr<IAddressableService> _addressableService;
    std::shared_ptr<IHeroEntityProvider> _heroEntityProvider;
    std::shared_ptr<IGameParentProvider> _gameParentProvider;
};

}  // namespace CodeBase

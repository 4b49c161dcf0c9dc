/*
 * Builds the hero in two loads: first the object template, which is placed in the scene, then the
 * behaviour tree, after which the entity is made from both. Unlike EnemyFactory it holds no run
 * token and judges by the parent Ref taken at the start whether the scene is still there. Each
 * load is followed by a test of what may have gone in the meantime.
 */
#include "CodeBase/Logic/General/Factories/Objects/Heroes/HeroFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Configs/BehaviorTrees/BehaviorTreeAsset.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/IHeroEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic/General/Views/Actors/HeroMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

HeroFactory::HeroFactory(std::shared_ptr<IAddressableService> addressableService,
                         std::shared_ptr<IHeroEntityProvider> heroEntityProvider,
                         std::shared_ptr<IGameParentProvider> gameParentProvider)
    : _addressableService(std::move(addressableService)),
      _heroEntityProvider(std::move(heroEntityProvider)),
      _gameParentProvider(std::move(gameParentProvider)) {}

engine::Task<engine::PackedEntity> HeroFactory::SpawnAsync(engine::Vector3 position) {
    // Keeps the factory alive across the loads, since its services are used after the first one.
    // This needs a factory already owned by a shared_ptr.
    const std::shared_ptr<HeroFactory> self = shared_from_this();
    // Taken before the load, so it is the parent that was current when the hero was asked for.
    const engine::Ref<engine::Transform> parent = _gameParentProvider->GetParent();
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(AddressableConstants::Hero);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::Hero + "\"");
    }
    // Ends as cancelled and not as an error, since the template itself was found. Without the test
    // the copy would be created under a destroyed parent.
    if (parent.IsStale()) {
        throw engine::OperationCanceled("The scene that asked for the hero has unloaded");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(
        *prefab, position, engine::Quaternion::Identity(), parent.Get());
    const engine::Ref<HeroMediator> mediator = instance->GetComponent<HeroMediator>();
    if (!mediator) {
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(std::string("The template \"") +
                                                AddressableConstants::Hero +
                                                "\" has no HeroMediator on its root");
    }

    // The hero already stands in the scene while this loads, but has no entity before the last
    // statement.
    const std::shared_ptr<BehaviorTreeAsset> tree =
        co_await _addressableService->LoadAsync<BehaviorTreeAsset>(
            AddressableConstants::HeroBehaviorTree);
    if (!tree) {
        throw engine::InvalidOperationException(std::string("No behaviour tree under the key \"") +
                                                AddressableConstants::HeroBehaviorTree + "\"");
    }
    // The Ref becomes null with its object, whether the scene unloaded or the hero alone was
    // destroyed, so this one test guards the dereference below in both cases.
    if (!mediator) {
        throw engine::OperationCanceled("The hero was destroyed while its tree loaded");
    }
    co_return _heroEntityProvider->Provider(*mediator, tree.get());
}

}  // namespace CodeBase

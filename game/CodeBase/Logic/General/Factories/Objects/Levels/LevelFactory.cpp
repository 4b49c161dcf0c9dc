/*
 * Places a copy of the level template in the scene that asks for it and hands its view on. The
 * parent is looked up before the load and the rest happens after it, so the scene may change in
 * between. Once the load is back, the copying, the check of the root and the entity step run
 * without another suspension.
 */
#include "CodeBase/Logic/General/Factories/Objects/Levels/LevelFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Entities/ILevelEntityProvider.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

LevelFactory::LevelFactory(std::shared_ptr<IAddressableService> addressableService,
                           std::shared_ptr<IGameParentProvider> gameParentProvider,
                           std::shared_ptr<ILevelEntityProvider> levelEntityProvider)
    : _addressableService(std::move(addressableService)),
      _gameParentProvider(std::move(gameParentProvider)),
      _levelEntityProvider(std::move(levelEntityProvider)) {}

engine::Task<engine::Ref<LevelMediator>> LevelFactory::SpawnAsync() {
    // The code after the await reads members, so the coroutine holds a reference to its own
    // factory in case the last outside owner lets go during the load.
    const std::shared_ptr<LevelFactory> self = shared_from_this();
    // Taken before the await so that it belongs to the requesting scene; asked for later, it could
    // come from whichever scene is current by then.
    const engine::Ref<engine::Transform> parent = _gameParentProvider->GetParent();
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(AddressableConstants::Level);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::Level + "\"");
    }
    // Must precede parent.Get(), so that no copy is placed under an unloaded parent.
    if (parent.IsStale()) {
        throw engine::OperationCanceled("The scene that asked for the level has unloaded");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, parent.Get());
    auto* mediator = instance->GetComponent<LevelMediator>();
    if (mediator == nullptr) {
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(std::string("The template \"") +
                                                AddressableConstants::Level +
                                                "\" has no LevelMediator on its root");
    }
    // Done before returning, so the caller receives a view that the entity provider has already
    // handled.
    _levelEntityProvider->Provide(*mediator);
    co_return engine::Ref<LevelMediator>(mediator);
}

}  // namespace CodeBase

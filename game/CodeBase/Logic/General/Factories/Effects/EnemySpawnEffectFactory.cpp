#include "CodeBase/Logic/General/Factories/Effects/EnemySpawnEffectFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Parents/IGameParentProvider.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemySpawnEffectFactory::EnemySpawnEffectFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IGameParentProvider> gameParentProvider)
    : _addressableService(std::move(addressableService)),
      _gameParentProvider(std::move(gameParentProvider)) {}

// Touches no member after its first suspension, so it may outlive the factory.
engine::Task<> EnemySpawnEffectFactory::SpawnAsync(engine::Vector3 position) {
    const engine::Ref<engine::Transform> parent = _gameParentProvider->GetParent();
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::EnemySpawnEffect);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::EnemySpawnEffect + "\"");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(
        *prefab, position, engine::Quaternion::Identity(), parent.Get());
    engine::Object::Destroy(instance, _lifeTime);
}

}  // namespace CodeBase

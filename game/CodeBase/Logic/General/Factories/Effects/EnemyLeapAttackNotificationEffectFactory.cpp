/*
 * Places a warning at a fixed world pose with no parent, so its validity hangs on the scene run
 * and not on an enemy object. SpawnAsync takes the run's token, loads the template, tests the
 * token again and only then creates the copy; PlayAnimation passes the copy's two rings to the
 * shared ring animation. The task completes once the tweens are started and the removal is
 * scheduled, not when the warning is over.
 */
#include "CodeBase/Logic/General/Factories/Effects/EnemyLeapAttackNotificationEffectFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneLifetime.h"
#include "CodeBase/Logic/General/Factories/Effects/RingWarningAnimation.h"
#include "CodeBase/Logic/General/Views/Effects/EnemyLeapAttackNotificationEffectMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemyLeapAttackNotificationEffectFactory::EnemyLeapAttackNotificationEffectFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<ISceneLifetime> sceneLifetime)
    : _addressableService(std::move(addressableService)),
      _sceneLifetime(std::move(sceneLifetime)) {}

// Touches no member after its first suspension, so it may outlive the factory.
engine::Task<> EnemyLeapAttackNotificationEffectFactory::SpawnAsync(engine::Vector3 position,
                                                                    engine::Quaternion rotation,
                                                                    float lifeTime) {
    // Taken before the load, so that the later test concerns the run that asked for the warning.
    const engine::CancellationToken run = _sceneLifetime->Token();
    run.ThrowIfCancellationRequested();
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::EnemyLeapAttackNotificationEffect);
    // Placed at the top of the active scene, which is the run's only while the run lasts.
    run.ThrowIfCancellationRequested();
    // Tested after the run, so a run that has ended gives a cancellation even when the template is
    // missing as well.
    if (!prefab) {
        throw engine::InvalidOperationException(
            std::string("No object template under the key \"") +
            AddressableConstants::EnemyLeapAttackNotificationEffect + "\"");
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, position, rotation);
    const auto* view = instance->GetComponent<EnemyLeapAttackNotificationEffectMediator>();
    if (view == nullptr) {
        // The copy already stands in the scene and has no timed removal yet, so it would stay
        // there if the throw came first.
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(
            std::string("The template \"") +
            AddressableConstants::EnemyLeapAttackNotificationEffect +
            "\" has no EnemyLeapAttackNotificationEffectMediator on its root");
    }
    PlayAnimation(*view, lifeTime);
    // The ring stages take 0.8 and 0.2 of the same time, so the removal falls at their end: for
    // 1.5 s, the growth ends at 1.2 s and the fade at 1.5 s.
    engine::Object::Destroy(instance, lifeTime);
}

void EnemyLeapAttackNotificationEffectFactory::PlayAnimation(const EnemyLeapAttackNotificationEffectMediator& view, float duration) {
    PlayRingWarningAnimation(view.InsideCycle(), view.OutsideCycle(), duration);
}

}  // namespace CodeBase

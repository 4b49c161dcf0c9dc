/*
 * Shows a warning effect under a parent transform for a limited time. The template is loaded
 * first, then the parent is checked again, and only then is the copy made, scaled, animated and
 * scheduled for removal. The caller's task ends once the effect has been started, not when it
 * disappears.
 */
#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackNotificationEffectFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic/General/Factories/Effects/RingWarningAnimation.h"
#include "CodeBase/Logic/General/Views/Effects/EnemyMeleeAttackNotificationEffectMediator.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemyAttackNotificationEffectFactory::EnemyAttackNotificationEffectFactory(
    std::shared_ptr<IAddressableService> addressableService,
    std::shared_ptr<IGameParentProvider> gameParentProvider)
    : _addressableService(std::move(addressableService)),
      _gameParentProvider(std::move(gameParentProvider)) {}

// Touches no member after its first suspension, so it may outlive the factory.
engine::Task<> EnemyAttackNotificationEffectFactory::SpawnAsync(engine::Transform* parent,
                                                                float lifeTime, float range) {
    // Taken before the load is awaited: the parent may be destroyed in the meantime, which the raw
    // pointer could not reveal.
    const engine::Ref<engine::Transform> owner = parent;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::EnemyMeleeAttackNotificationEffect);
    if (!prefab) {
        throw engine::InvalidOperationException(
            std::string("No object template under the key \"") +
            AddressableConstants::EnemyMeleeAttackNotificationEffect + "\"");
    }
    // The parent went away during the load, so the effect has no place to appear; this counts as a
    // normal end, not an error.
    if (owner.IsStale()) {
        co_return;
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, owner.Get());
    engine::Transform* transform = instance->GetTransform();
    // Multiplies the template's own scale instead of replacing it: a template scale of 0.5 and a
    // range of 4 give 2 on that axis.
    transform->SetLocalScale(transform->LocalScale() * range);
    const auto* view = instance->GetComponent<EnemyMeleeAttackNotificationEffectMediator>();
    if (view == nullptr) {
        // Removed at once, without the delay used below, so that no unanimated copy is left under
        // the parent.
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(
            std::string("The template \"") +
            AddressableConstants::EnemyMeleeAttackNotificationEffect +
            "\" has no EnemyMeleeAttackNotificationEffectMediator on its root");
    }
    PlayAnimation(*view, lifeTime);
    // Uses the same lifeTime as the animation, so the two durations must be changed together.
    engine::Object::Destroy(instance, lifeTime);
}

// Runs after SpawnAsync has been suspended, when the factory may be gone, so it must work from its
// arguments alone and use no member.
void EnemyAttackNotificationEffectFactory::PlayAnimation(const EnemyMeleeAttackNotificationEffectMediator& view, float duration) {
    PlayRingWarningAnimation(view.InsideCycle(), view.OutsideCycle(), duration);
}

}  // namespace CodeBase

/*
 * Places a copy of a sprite template under the enemy and hands its sprite to tweens that run on
 * after the task has completed. SpawnAsync does the checks and the placement. PlayAnimation takes
 * the sprite's current colour and angles as its starting point, so it belongs on a fresh copy. The
 * removal is timed with the same lifetime as the tweens, so no other code has to end the effect.
 */
#include "CodeBase/Logic/General/Factories/Effects/EnemyAttackRangeEffectFactory.h"

#include <string>
#include <utility>

#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace CodeBase {

EnemyAttackRangeEffectFactory::EnemyAttackRangeEffectFactory(
    std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)) {}

// Touches no member after its first suspension, so it may outlive the factory.
engine::Task<> EnemyAttackRangeEffectFactory::SpawnAsync(engine::Transform* parent, float lifeTime,
                                                         float range) {
    // The enemy may be destroyed while the load is suspended; a Ref can be tested for that
    // afterwards, a raw pointer cannot.
    const engine::Ref<engine::Transform> owner = parent;
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::EnemyAttackRangeEffect);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::EnemyAttackRangeEffect +
                                                "\"");
    }
    // Comes after the template test, so a missing template fails the task even when the enemy is
    // gone too.
    if (owner.IsStale()) {
        co_return;
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, owner.Get());
    const engine::Ref<engine::SpriteRenderer> spriteRenderer =
        instance->GetComponentInChildren<engine::SpriteRenderer>();
    if (!spriteRenderer) {
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(std::string("The template \"") +
                                                AddressableConstants::EnemyAttackRangeEffect +
                                                "\" has no sprite renderer");
    }
    instance->GetTransform()->SetLocalScale(engine::Vector3(range, range, range));
    PlayAnimation(spriteRenderer, lifeTime);
    engine::Object::Destroy(instance, lifeTime);
}

void EnemyAttackRangeEffectFactory::PlayAnimation(
    const engine::Ref<engine::SpriteRenderer>& spriteRenderer, float lifeTime) {
    // The template's alpha is saved before it is zeroed, because it is the peak of the fade in. A
    // second call in mid-fade would take the lower alpha of that moment as the peak.
    engine::Color color = spriteRenderer->Color();
    const float alpha = color.a;
    color.a = 0.0f;
    spriteRenderer->SetColor(color);

    const engine::Ref<engine::Transform> transform = spriteRenderer->GetTransform();
    engine::Vector3 angles = transform->LocalEulerAngles();
    angles.y += 70.0f;
    engine::DoLocalRotate(transform, angles, lifeTime);

    // The three steps add up to the lifetime: for 2 s, 0.2 s of fade in, 1.6 s of hold and 0.2 s
    // of fade out. The empty callback does nothing; its delay is the hold.
    engine::Tween::Sequence()
        .Append(engine::DoFade(spriteRenderer, alpha, 0.1f * lifeTime))
        .Append(engine::Tween::DelayedCall(
            0.8f * lifeTime, [] {}, true))
        .Append(engine::DoFade(spriteRenderer, 0.0f, 0.1f * lifeTime));
}

}  // namespace CodeBase

/*
 * Animates a slot's front sprite between shown and hidden. The two flags filter out repeated
 * requests, and both directions go through Play, differing only in the target alpha.
 */
#include "CodeBase/UI/General/Elements/Stamina/StaminaSlotElement.h"

#include "engine/assets/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"

namespace CodeBase {

void StaminaSlotElement::Reflect(engine::TypeBuilder<StaminaSlotElement>& type) {
    type.Field("_frontSprite", &StaminaSlotElement::_frontSprite);
}

ENGINE_REGISTER_COMPONENT(StaminaSlotElement)

void StaminaSlotElement::Awake() {
    if (_frontSprite) {
        // Play resets to this scale each time, so it has to be taken before the first animation
        // alters it.
        _startScale = _frontSprite->GetTransform()->LocalScale();
    }
}

void StaminaSlotElement::PlayShow() {
    // Both flags start false, so the first request of either kind plays.
    if (_isShowing) {
        return;
    }
    _isHidden = false;
    _isShowing = true;
    Play(1.0f);
}

void StaminaSlotElement::PlayHide() {
    if (_isHidden) {
        return;
    }
    _isHidden = true;
    _isShowing = false;
    Play(0.0f);
}

void StaminaSlotElement::Play(float alpha) {
    if (!_frontSprite) {
        return;
    }
    const engine::Ref<engine::Transform> transform = _frontSprite->GetTransform();
    // An interrupted punch can leave the sprite off its normal scale; without this reset the next
    // punch would start from there.
    transform->SetLocalScale(_startScale);
    // Stops the earlier fade so that two don't pull the alpha towards different ends.
    engine::Tween::Kill(_frontSprite);
    engine::DoPunchScale(transform, engine::Vector3(1.2f, 1.2f, 1.2f), 1.0f, 10, 1.0f);
    // _hideDuration times the fade in as well as the fade out.
    engine::DoFade(_frontSprite, alpha, _hideDuration);
}

}  // namespace CodeBase

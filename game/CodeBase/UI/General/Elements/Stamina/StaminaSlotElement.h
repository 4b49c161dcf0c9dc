#pragma once
// One charge slot of a world-space stamina indicator. PlayShow and PlayHide act only on a change
// (from untouched, or from the other state): each puts the front sprite back at its scale of the
// template, stops the sprite's running fade, punches its scale by 1.2 over 1 s (vibrato 10,
// elasticity 1) and fades its alpha to 1 or to 0 over 1 s. The scale of the template is taken
// when the component first becomes active, so a show or hide right after instantiation starts
// from it.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class StaminaSlotElement final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StaminaSlotElement>& type);

    void PlayShow();
    void PlayHide();

protected:
    void Awake() override;

private:
    void Play(float alpha);

    static constexpr float _hideDuration = 1.0f;

    engine::Ref<engine::SpriteRenderer> _frontSprite;
    engine::Vector3 _startScale;
    bool _isHidden = false;
    bool _isShowing = false;
};

}  // namespace CodeBase

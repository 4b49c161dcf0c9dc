#pragma once
// One charge slot of a stamina row: a front sprite that pops in or out.
//
// PlayShow: unless a show was played last, puts the front sprite back to the scale it had when the
// component started, stops its running fade (without completing it), punches its scale by
// (1.2, 1.2, 1.2) over 1 s (vibrato 10, elasticity 1) and fades it to alpha 1 over 1 s. PlayHide is
// the mirror, fading to alpha 0; a slot untouched so far takes either.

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
    void Start() override;

private:
    static constexpr float _hideDuration = 1.0f;

    void Play(float alpha);

    engine::Ref<engine::SpriteRenderer> _frontSprite;
    engine::Vector3 _startScale = engine::Vector3::One();
    bool _isHidden = false;
    bool _isShowing = false;
};

}  // namespace CodeBase

/*
 * Controls a marker's two images through its mediator: plain alpha setters for static states and a
 * tweened entrance for the outline. The setters test the mediator before the image because the
 * image is reached through it.
 */
#include "CodeBase/UI/General/Elements/Waves/WaveElement.h"

#include "CodeBase/UI/General/Elements/Waves/WaveMediator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {

namespace {
constexpr float kOutlineStartScale = 1.2f;
constexpr float kOutlineDuration = 1.0f;
}  // namespace

WaveElement::WaveElement(engine::Ref<WaveMediator> mediator) : _mediator(std::move(mediator)) {
    SetOutlineAlpha(0.0f);
}

// The outline is the mediator's cycle image, while SetCycleAlpha below drives the rectangle image.
void WaveElement::SetOutlineAlpha(float alpha) {
    if (_mediator && _mediator->CycleImage()) {
        _mediator->CycleImage()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    }
}

void WaveElement::SetCycleAlpha(float alpha) {
    if (_mediator && _mediator->RectangleImage()) {
        _mediator->RectangleImage()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    }
}

void WaveElement::PlayOutlineShow() {
    if (!_mediator || !_mediator->CycleTransform()) {
        return;
    }
    // The fade starts from the image's present alpha, so a replay must first return it to 0.
    SetOutlineAlpha(0.0f);
    const engine::Ref<engine::RectTransform>& cycle = _mediator->CycleTransform();
    cycle->SetLocalScale(
        engine::Vector3(kOutlineStartScale, kOutlineStartScale, kOutlineStartScale));
    // The scale and the fade are separate tweens of equal length, so the outline shrinks from 1.2
    // to 1 while it appears.
    engine::DoScale(cycle, engine::Vector3::One(), kOutlineDuration);
    engine::DoFade(_mediator->CycleImage(), 1.0f, kOutlineDuration);
}

}  // namespace CodeBase

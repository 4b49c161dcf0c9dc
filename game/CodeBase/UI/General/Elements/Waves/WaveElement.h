#pragma once
// One wave marker over its view. A new marker's outline is invisible.
//
// SetOutlineAlpha sets the outline's colour to (1, 1, 1, alpha); SetCycleAlpha sets the
// rectangle's colour to (1, 1, 1, alpha), despite its name. PlayOutlineShow hides the outline,
// sets its scale to 1.2 and, together over 1 s, scales it to 1 and fades it in to alpha 1. A
// marker whose view is gone does nothing.

#include "engine/scene/Ref.h"

namespace CodeBase {

class WaveMediator;

class WaveElement {
public:
    explicit WaveElement(engine::Ref<WaveMediator> mediator);

    void SetOutlineAlpha(float alpha);
    void SetCycleAlpha(float alpha);
    void PlayOutlineShow();

    const engine::Ref<WaveMediator>& Mediator() const noexcept { return _mediator; }

private:
    engine::Ref<WaveMediator> _mediator;
};

}  // namespace CodeBase

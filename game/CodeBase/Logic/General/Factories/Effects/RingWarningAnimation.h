#pragma once
// The ring animation shared by the melee and leap warnings, with fade time f = 0.2 x duration:
// the inner ring scales to (1, 1, 1) over 0.8 x duration; then, together, over f, both rings fade
// to alpha 0, the inner ring scales to 0.8 and the outer ring to 1.2.

#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace CodeBase {

void PlayRingWarningAnimation(const engine::Ref<engine::SpriteRenderer>& inside,
                              const engine::Ref<engine::SpriteRenderer>& outside, float duration);

}  // namespace CodeBase

/*
 * Runs a two-stage tween on a pair of ring sprites: one growth, whose completion starts four
 * tweens side by side. The function returns at once.
 */
#include "CodeBase/Logic/General/Factories/Effects/RingWarningAnimation.h"

#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"

namespace CodeBase {

void PlayRingWarningAnimation(const engine::Ref<engine::SpriteRenderer>& inside,
                              const engine::Ref<engine::SpriteRenderer>& outside, float duration) {
    const float fadeTime = 0.2f * duration;
    // A null ring gives a null transform instead of being dereferenced.
    const engine::Ref<engine::Transform> insideTransform = inside ? inside->GetTransform() : nullptr;
    const engine::Ref<engine::Transform> outsideTransform = outside ? outside->GetTransform() : nullptr;
    // The callback holds copies because it runs after this function has returned. For a duration
    // of 2 s it fires at 1.6 s and its tweens last 0.4 s.
    engine::DoScale(insideTransform, engine::Vector3::One(), 0.8f * duration)
        .OnComplete([inside, outside, insideTransform, outsideTransform, fadeTime] {
            engine::DoFade(outside, 0.0f, fadeTime);
            engine::DoFade(inside, 0.0f, fadeTime);
            engine::DoScale(insideTransform, 0.8f, fadeTime);
            engine::DoScale(outsideTransform, 1.2f, fadeTime);
        });
}

}  // namespace CodeBase

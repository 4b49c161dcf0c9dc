#pragma once
// Colour and fade tweens of sprite renderers, UI graphics (images, texts) and canvas groups. Each
// targets its component, so Tween::Kill(component) stops it and in safe mode it stops quietly
// once the component is destroyed; a missing component makes a tween that stops at its first
// update in safe mode (and asserts without it). DoFade of a colour tweens only its alpha, as the
// colour helpers of engine/tween/ColorTweens.h do.

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;

Tween DoColor(const Ref<SpriteRenderer>& renderer, Color endValue, float duration);
Tween DoFade(const Ref<SpriteRenderer>& renderer, float endAlpha, float duration);
Tween DoColor(const Ref<Graphic>& graphic, Color endValue, float duration);
Tween DoFade(const Ref<Graphic>& graphic, float endAlpha, float duration);
Tween DoFade(const Ref<CanvasGroup>& group, float endAlpha, float duration);

}  // namespace engine

#pragma once
// Colour and fade tweens over a getter and a setter, for anything with a colour or an alpha. The
// target (may be null: none) is what Tween::Kill(target) and safe mode look at.
//
// DoFade of a colour tweens only its alpha: each update reads the colour again and sets it back
// with the new alpha, so the other channels stay free for other tweens or code.

#include <functional>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter,
              const Object* target, Color endValue, float duration);
Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, const Object* target,
             float endAlpha, float duration);
Tween DoFade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
             const Object* target, float endAlpha, float duration);

}  // namespace engine

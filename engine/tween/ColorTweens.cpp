/*
 * Builds colour and alpha tweens by handing a pair of accessors to the generic tween and then
 * tagging it with the target. A colour fade is reduced to a float fade over the alpha.
 */
#include "engine/tween/ColorTweens.h"

#include <cassert>
#include <utility>

namespace engine {

Tween DoColor(std::function<Color()> getter, std::function<void(Color)> setter,
              const Object* target, Color endValue, float duration) {
    Tween tween = Tween::To(std::move(getter), std::move(setter), endValue, duration);
    tween.SetTarget(target);
    return tween;
}

Tween DoFade(std::function<Color()> getter, std::function<void(Color)> setter, const Object* target,
             float endAlpha, float duration) {
    assert(getter && setter && "a fade needs a getter and a setter");
    // The getter is copied into both closures, since writing an alpha also needs the current
    // colour.
    auto getAlpha = [getter] { return getter().a; };
    auto setAlpha = [getter, setter](float alpha) {
        Color color = getter();
        color.a = alpha;
        setter(color);
    };
    // The getter now returns a float, so this picks the overload below and does not recurse.
    return DoFade(getAlpha, setAlpha, target, endAlpha, duration);
}

Tween DoFade(std::function<float()> getAlpha, std::function<void(float)> setAlpha,
             const Object* target, float endAlpha, float duration) {
    Tween tween = Tween::To(std::move(getAlpha), std::move(setAlpha), endAlpha, duration);
    tween.SetTarget(target);
    return tween;
}

}  // namespace engine

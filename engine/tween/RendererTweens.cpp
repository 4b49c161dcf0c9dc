/*
 * Adapts renderers, graphics and canvas groups to the accessor-based colour and fade tweens. Each
 * public overload wraps its component in a getter and a setter, and the resulting tween then
 * passes through one helper that checks the component and records it as the target.
 */
#include "engine/tween/RendererTweens.h"

#include <cassert>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Stores the target handle straight in the core, replacing the null target the inner call was
// given. The assertion lets a missing component through only in safe mode.
template <class T>
Tween Targeted(Tween tween, const Ref<T>& component) {
    assert((component || TweenManager::Instance().SafeMode()) &&
           "a tween needs a live component outside safe mode");
    tween.Core()->target = detail::TargetHandleOf(component.Get());
    return tween;
}

template <class T>
Tween ColorOf(const Ref<T>& component, Color endValue, float duration) {
    // The closures hold their own copy of the Ref, because the parameter is a reference that may
    // be gone by the time the tween updates.
    return Targeted(DoColor([component] { return component->Color(); },
                            [component](Color color) { component->SetColor(color); }, nullptr,
                            endValue, duration),
                    component);
}

template <class T>
Tween FadeOf(const Ref<T>& component, float endAlpha, float duration) {
    return Targeted(DoFade([component] { return component->Color(); },
                           [component](Color color) { component->SetColor(color); }, nullptr,
                           endAlpha, duration),
                    component);
}

}  // namespace

Tween DoColor(const Ref<SpriteRenderer>& renderer, Color endValue, float duration) {
    return ColorOf(renderer, endValue, duration);
}

Tween DoFade(const Ref<SpriteRenderer>& renderer, float endAlpha, float duration) {
    return FadeOf(renderer, endAlpha, duration);
}

Tween DoColor(const Ref<Graphic>& graphic, Color endValue, float duration) {
    return ColorOf(graphic, endValue, duration);
}

Tween DoFade(const Ref<Graphic>& graphic, float endAlpha, float duration) {
    return FadeOf(graphic, endAlpha, duration);
}

// A canvas group offers an alpha rather than a colour, so it uses the float overload and needs no
// read of other channels.
Tween DoFade(const Ref<CanvasGroup>& group, float endAlpha, float duration) {
    return Targeted(
        DoFade([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
               nullptr, endAlpha, duration),
        group);
}

}  // namespace engine

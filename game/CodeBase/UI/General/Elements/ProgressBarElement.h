#pragma once
// A horizontal bar drawn by moving the right edge of a bar rectangle inside its parent rectangle.
// Progress is the fraction of the parent's width the bar covers from the left (0 empty, 1 full),
// not clamped; the parent's width is read at every setting, so the bar follows a resized parent
// at its next setting. A new bar is full.
//
// SetProgress(progress) sets the bar at once: the bar's upper-right offset becomes
// x = -(w - w * progress) for the parent's width w, its vertical offset kept. The bar is meant to
// be stretched across its parent (anchors 0..1), its left edge untouched here.
//
// SetProgress(progress, delay, smooth) moves the bar after `delay` seconds of game time, from
// where it then is to `progress`, taking `smooth` seconds per full bar width, with the tween
// library's default ease. A movement still waiting or running is stopped where it stands first.
// The movement stops quietly once the bar is destroyed, and with this element.

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace CodeBase {

class ProgressBarElement {
public:
    ProgressBarElement(engine::Ref<engine::RectTransform> parent,
                       engine::Ref<engine::RectTransform> progressBar);
    ~ProgressBarElement();
    ProgressBarElement(const ProgressBarElement&) = delete;
    ProgressBarElement& operator=(const ProgressBarElement&) = delete;

    void SetProgress(float progress);
    void SetProgress(float progress, float delay, float smooth);
    float GetProgress() const noexcept { return _progress; }

private:
    engine::Ref<engine::RectTransform> _progressBar;
    engine::Ref<engine::RectTransform> _parent;
    float _progress = 0.0f;
    engine::Tween _tween;
};

}  // namespace CodeBase

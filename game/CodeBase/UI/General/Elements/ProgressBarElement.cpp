/*
 * Places the bar's right edge from a progress fraction, either at once or through a tween that
 * calls the immediate setter at each step. Both ways share _progress, which is also where a new
 * tween starts.
 */
#include "CodeBase/UI/General/Elements/ProgressBarElement.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace CodeBase {

ProgressBarElement::ProgressBarElement(engine::Ref<engine::RectTransform> parent,
                                       engine::Ref<engine::RectTransform> progressBar)
    : _progressBar(std::move(progressBar)), _parent(std::move(parent)) {
    SetProgress(1.0f);
}

ProgressBarElement::~ProgressBarElement() {
    // The tween's callbacks capture this, so it must not run past destruction.
    _tween.Kill();
}

void ProgressBarElement::SetProgress(float progress) {
    if (_parent && _progressBar) {
        const float width = _parent->GetRect().width;
        const engine::Vector2 offsetMax = _progressBar->OffsetMax();
        // For a parent 200 wide and progress 0.25 the offset is -(200 - 50) = -150.
        _progressBar->SetOffsetMax({-(width - width * progress), offsetMax.y});
    }
    _progress = progress;
}

void ProgressBarElement::SetProgress(float progress, float delay, float smooth) {
    // Without this, the old and new tweens would both write the progress.
    if (_tween.IsActive()) {
        _tween.Kill();
    }
    // The duration uses the distance at the time of the call: from 1 to 0.25 with smooth 2 it is
    // 0.75 * 2 = 1.5 seconds.
    _tween =
        engine::Tween::To([this] { return _progress; }, [this](float value) { SetProgress(value); },
                          progress, std::abs(progress - _progress) * smooth)
            .SetDelay(delay)
            .SetTarget(_progressBar);
}

}  // namespace CodeBase

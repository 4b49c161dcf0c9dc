/*
 * Turns the press and hold events of a privately owned click module into swipe deltas. A press
 * seeds both the start point and the smoothed preview with the same viewport position; each held
 * frame then moves the preview toward the pointer and decides whether to raise.
 */
#include "CodeBase/Logic/General/Services/Input/Modules/SwipeInputModule.h"

#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace CodeBase {

SwipeInputModule::SwipeInputModule() : _clickModule(std::make_unique<ClickInputModule>()) {
    _onClickDownToken = _clickModule->OnClickDown().Add(
        [this](engine::Vector2 position) { OnClickDown(position); });
    _onClickToken =
        _clickModule->OnClick().Add([this](engine::Vector2 position) { OnClick(position); });
}

// Defined here because std::unique_ptr needs the complete ClickInputModule to delete it, and the
// header only forward-declares that type.
SwipeInputModule::~SwipeInputModule() = default;

void SwipeInputModule::Dispose() {
    if (!_clickModule) {
        return;
    }
    _clickModule->OnClickDown().Remove(_onClickDownToken);
    _clickModule->OnClick().Remove(_onClickToken);
    _clickModule->Dispose();
}

void SwipeInputModule::OnClickDown(engine::Vector2 position) {
    const engine::Vector3 viewport = ToViewport(position);
    _isSwipe = false;
    _startClickViewportPosition = viewport;
    _previewPosition = viewport;
}

void SwipeInputModule::OnClick(engine::Vector2 position) {
    const engine::Vector3 viewport = ToViewport(position);
    const engine::Vector3 previous = _previewPosition;
    // The clamp keeps a long frame from overshooting the pointer: at 0.02 s the factor is 0.02 *
    // 15 = 0.3, and from 1/15 s upward it is 1.
    const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * static_cast<float>(Smooth));
    _previewPosition = previous + (viewport - previous) * t;

    // The preview also follows the pointer in frames below the threshold, so the first raised
    // delta measures the remaining lag, not necessarily the whole way from the press.
    if (!_isSwipe) {
        if (engine::Vector3::Distance(_startClickViewportPosition, viewport) > RangeForStartSwipe) {
            _isSwipe = true;
        } else {
            return;
        }
    }

    _onSwipe.Raise(engine::Vector3(position.x, position.y, 0.0f), previous - viewport);
}

engine::Ref<engine::Camera> SwipeInputModule::GetCamera() {
    if (!_camera) {
        _camera = engine::Camera::Main();
    }
    return _camera;
}

engine::Vector3 SwipeInputModule::ToViewport(engine::Vector2 position) {
    return ClickInputModule::ScreenToViewportPoint(GetCamera(),
                                                   engine::Vector3(position.x, position.y, 0.0f));
}

}  // namespace CodeBase

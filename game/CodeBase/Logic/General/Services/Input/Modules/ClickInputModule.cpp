/*
 * Samples mouse button 0 on every update and turns it into events with one piece of press state.
 * OnUpdate drops the frame if the pointer is past the right or top edge, then tests for down, held
 * and up in that order. The down step sets _isClickPressed, which the other two steps need, and
 * the up step clears it.
 */
#include "CodeBase/Logic/General/Services/Input/Modules/ClickInputModule.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

ClickInputModule::ClickInputModule() {
    _disposable = engine::Observable::EveryUpdate().Subscribe([this](std::int64_t) { OnUpdate(); });
}

void ClickInputModule::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

engine::Vector3 ClickInputModule::ScreenToViewportPoint(const engine::Ref<engine::Camera>& camera,
                                                        engine::Vector3 screen) {
    if (camera) {
        return camera->ScreenToViewportPoint(screen);
    }
    // The floor of 1 keeps the division defined for a zero-sized screen. At 800 by 600 the point
    // (400, 150) gives (0.5, 0.25).
    const auto width = static_cast<float>(std::max(1, engine::Screen::Width()));
    const auto height = static_cast<float>(std::max(1, engine::Screen::Height()));
    return {screen.x / width, screen.y / height, screen.z};
}

void ClickInputModule::OnUpdate() {
    const engine::Vector3 viewport =
        ScreenToViewportPoint(GetCamera(), engine::Input::MousePosition());
    if (viewport.x > 1.0f || viewport.y > 1.0f) {
        return;
    }

    engine::Vector2 position;
    if (!_isClickPressed) {
        if (TryClickDown(position)) {
            // Set before the event is raised, so a handler that reads IsClickPressed already sees
            // true; the release below clears it first in the same way.
            _isClickPressed = true;
            _onClickDown.Raise(position);
        }
        if (!_isClickPressed) {
            return;
        }
    }

    if (TryClick(position)) {
        _onClick.Raise(position);
    }

    if (_isClickPressed && TryClickUp(position)) {
        _isClickPressed = false;
        _onClickUp.Raise(position);
    }
}

engine::Ref<engine::Camera> ClickInputModule::GetCamera() {
    // The camera is kept between frames and looked up again only when the reference is empty, as
    // on first use or after the camera was destroyed.
    if (!_camera) {
        _camera = engine::Camera::Main();
    }
    return _camera;
}

bool ClickInputModule::TryClickDown(engine::Vector2& position) {
    return Sample(engine::Input::GetMouseButtonDown(0), position);
}

bool ClickInputModule::TryClick(engine::Vector2& position) {
    return Sample(engine::Input::GetMouseButton(0), position);
}

bool ClickInputModule::TryClickUp(engine::Vector2& position) {
    return Sample(engine::Input::GetMouseButtonUp(0), position);
}

bool ClickInputModule::Sample(bool holds, engine::Vector2& position) {
    const engine::Vector3 pointer = engine::Input::MousePosition();
    // When the button test fails the position becomes zero, so callers use it only if the result
    // is true.
    _mousePosition = holds ? engine::Vector2(pointer.x, pointer.y) : engine::Vector2::Zero();
    position = _mousePosition;
    return holds;
}

}  // namespace CodeBase

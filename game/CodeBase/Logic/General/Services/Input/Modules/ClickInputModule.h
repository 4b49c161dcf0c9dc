#pragma once
// The primary pointer button (button 0) as events, sampled once per frame on the per-frame stream
// from construction until Dispose.
//
// A frame is looked at only while the pointer's viewport position (main camera, depth 0) has x
// and y at most 1; there is no lower bound. The press frame raises OnClickDown then OnClick, every
// further held frame OnClick, the release frame OnClickUp; a press and a release latched in one
// frame raise all three in that frame. A press or release made past the right or top edge is not
// seen: a missed release leaves IsClickPressed true, so the next press raises no OnClickDown.
//
// With no main camera in a frame, the screen stands in for the camera's view: the viewport point
// is the screen point divided by the screen size, so sampling goes on with the same edge rule.
// Positions raised are screen pixels from the bottom-left.

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class ClickInputModule final : public engine::IDisposable {
public:
    ClickInputModule();
    ClickInputModule(const ClickInputModule&) = delete;
    ClickInputModule& operator=(const ClickInputModule&) = delete;

    engine::Event<engine::Vector2>& OnClickDown() noexcept { return _onClickDown; }
    engine::Event<engine::Vector2>& OnClick() noexcept { return _onClick; }
    engine::Event<engine::Vector2>& OnClickUp() noexcept { return _onClickUp; }
    bool IsClickPressed() const noexcept { return _isClickPressed; }

    void Dispose() override;

    // The viewport point of a screen point through `camera`, or through the screen when there is
    // no camera (see above).
    static engine::Vector3 ScreenToViewportPoint(const engine::Ref<engine::Camera>& camera,
                                                 engine::Vector3 screen);

private:
    void OnUpdate();
    engine::Ref<engine::Camera> GetCamera();
    bool TryClickDown(engine::Vector2& position);
    bool TryClick(engine::Vector2& position);
    bool TryClickUp(engine::Vector2& position);
    bool Sample(bool holds, engine::Vector2& position);

    engine::DisposablePtr _disposable;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _mousePosition;
    bool _isClickPressed = false;
    engine::Event<engine::Vector2> _onClickDown;
    engine::Event<engine::Vector2> _onClick;
    engine::Event<engine::Vector2> _onClickUp;
};

}  // namespace CodeBase

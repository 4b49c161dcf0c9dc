#pragma once
// Drags of the primary pointer button in viewport units, on a click module of its own (not the
// input service's), which ticks on the per-frame stream from construction until Dispose.
//
// A swipe starts in the first held frame (the press frame included) in which the pointer lies more
// than RangeForStartSwipe from the press point (a distance of exactly 0.02 starts none). From then
// on OnSwipe(screen position with z 0, delta) is raised in every held frame until the release,
// where delta = the smoothed preview position before this frame's step minus the pointer's
// viewport position: it points back toward where the pointer was and decays toward zero once the
// pointer stops. Nothing is raised at the release.
//
// With no main camera the screen stands in for the camera's view, as in ClickInputModule.

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class ClickInputModule;

class SwipeInputModule final : public engine::IDisposable {
public:
    // Smoothing rate of the preview position, per second.
    static constexpr int Smooth = 15;
    static constexpr float RangeForStartSwipe = 0.02f;

    SwipeInputModule();
    ~SwipeInputModule() override;
    SwipeInputModule(const SwipeInputModule&) = delete;
    SwipeInputModule& operator=(const SwipeInputModule&) = delete;

    engine::Event<engine::Vector3, engine::Vector3>& OnSwipe() noexcept { return _onSwipe; }

    void Dispose() override;

private:
    void OnClickDown(engine::Vector2 position);
    void OnClick(engine::Vector2 position);
    engine::Ref<engine::Camera> GetCamera();
    engine::Vector3 ToViewport(engine::Vector2 position);

    std::unique_ptr<ClickInputModule> _clickModule;
    engine::EventToken _onClickDownToken = 0;
    engine::EventToken _onClickToken = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _previewPosition;
    engine::Vector3 _startClickViewportPosition;
    bool _isSwipe = false;
    engine::Event<engine::Vector3, engine::Vector3> _onSwipe;
};

}  // namespace CodeBase

#pragma once
// Several touches at once, each tracked under an identifier of its own, sampled once per frame on
// the per-frame stream from construction until Dispose.
//
// Each frame, for every touch of the frame in the engine's order:
// - Began: the first tracked record closer than _touchDistance pixels takes the touch over (its
//   finger id and position change, no event); otherwise a new record is made and OnTouchDown is
//   raised.
// - Moved or Stationary: the first record with the touch's finger id follows it and raises OnTouch.
// - Ended: that record takes the last position, with no event. Canceled: nothing.
// Then at most one record whose Frame + 1 is below the frame count is dropped, the earliest first,
// raising OnTouchUp at its last position. A record updated every frame keeps Frame equal to the
// frame count, so an ended touch is dropped in the second frame after its end, and a finger put
// down again within the distance before then continues the record under the same TouchId.
// Two records may draw the same TouchId.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

// One tracked touch; the module updates it in place, so subscribers holding the TouchId see one
// record through finger changes.
class ActiveTouch {
public:
    // TouchId is drawn from 0 to 1023; Frame starts at the current frame count.
    explicit ActiveTouch(const engine::Touch& touch);

    engine::Vector2 Position;
    int FingerId = 0;
    int TouchId = 0;
    int Frame = 0;
};

class TouchInputModule final : public engine::IDisposable {
public:
    TouchInputModule();
    TouchInputModule(const TouchInputModule&) = delete;
    TouchInputModule& operator=(const TouchInputModule&) = delete;

    // (screen position, TouchId)
    engine::Event<engine::Vector2, int>& OnTouchDown() noexcept { return _onTouchDown; }
    engine::Event<engine::Vector2, int>& OnTouch() noexcept { return _onTouch; }
    engine::Event<engine::Vector2, int>& OnTouchUp() noexcept { return _onTouchUp; }

    void Dispose() override;

private:
    static constexpr float _touchDistance = 100.0f;

    void OnUpdate();
    int TryGetSimilarActiveTouch(engine::Vector2 position) const;
    bool TryGetActiveTouch(int fingerId);
    void AddActiveTouch(const engine::Touch& touch);
    bool TryDelActiveTouch();

    engine::DisposablePtr _disposable;
    std::vector<std::shared_ptr<ActiveTouch>> _activeTouches;
    std::shared_ptr<ActiveTouch> _activeTouch;
    engine::Event<engine::Vector2, int> _onTouchDown;
    engine::Event<engine::Vector2, int> _onTouch;
    engine::Event<engine::Vector2, int> _onTouchUp;
};

}  // namespace CodeBase

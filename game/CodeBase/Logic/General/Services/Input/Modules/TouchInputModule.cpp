/*
 * Keeps touch records across frames and turns the engine's touches into down, hold and up events.
 * Each update feeds the frame's touches into the records, then looks for a stale one, so a release
 * is recognised by a record falling behind the frame counter and not by the Ended phase.
 * _activeTouch is shared scratch: the find, add and delete helpers leave their record there, and
 * the events are raised from it.
 */
#include "CodeBase/Logic/General/Services/Input/Modules/TouchInputModule.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

ActiveTouch::ActiveTouch(const engine::Touch& touch)
    : Position(touch.position),
      FingerId(touch.fingerId),
      TouchId(engine::Random::Range(0, 1024)),
      Frame(engine::Time::FrameCount()) {}

TouchInputModule::TouchInputModule() {
    _disposable = engine::Observable::EveryUpdate().Subscribe([this](std::int64_t) { OnUpdate(); });
}

void TouchInputModule::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
    }
}

void TouchInputModule::OnUpdate() {
    const int count = engine::Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                // The match goes by position and not by finger id, which is why the id is
                // overwritten on a takeover.
                const int index = TryGetSimilarActiveTouch(touch.position);
                if (index >= 0) {
                    ActiveTouch& record = *_activeTouches[static_cast<std::size_t>(index)];
                    record.FingerId = touch.fingerId;
                    record.Position = touch.position;
                    record.Frame += 1;
                } else {
                    AddActiveTouch(touch);
                    _onTouchDown.Raise(_activeTouch->Position, _activeTouch->TouchId);
                }
                break;
            }
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (TryGetActiveTouch(touch.fingerId)) {
                    _activeTouch->Position = touch.position;
                    _activeTouch->Frame += 1;
                    _onTouch.Raise(_activeTouch->Position, _activeTouch->TouchId);
                }
                break;
            case engine::TouchPhase::Ended:
                // Counts as this frame's update. An end in frame 20 leaves Frame at 20, so the
                // stale test reads 21 < 21 in frame 21 and 21 < 22 in frame 22, where OnTouchUp
                // follows.
                if (TryGetActiveTouch(touch.fingerId)) {
                    _activeTouch->Position = touch.position;
                    _activeTouch->Frame += 1;
                }
                break;
            // The record is not advanced, so it goes stale one frame sooner than an ended one:
            // last updated in frame 19 and cancelled in 20, it is already behind in 21.
            case engine::TouchPhase::Canceled:
                break;
        }
    }

    // Runs after the loop, so a touch that begins in this frame can still take over a record that
    // would otherwise be dropped now.
    if (TryDelActiveTouch()) {
        _onTouchUp.Raise(_activeTouch->Position, _activeTouch->TouchId);
    }
}

int TouchInputModule::TryGetSimilarActiveTouch(engine::Vector2 position) const {
    for (std::size_t i = 0; i < _activeTouches.size(); ++i) {
        if (engine::Vector2::Distance(_activeTouches[i]->Position, position) < _touchDistance) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TouchInputModule::TryGetActiveTouch(int fingerId) {
    for (const auto& record : _activeTouches) {
        if (record->FingerId == fingerId) {
            _activeTouch = record;
            return true;
        }
    }
    _activeTouch = nullptr;
    return false;
}

void TouchInputModule::AddActiveTouch(const engine::Touch& touch) {
    _activeTouch = std::make_shared<ActiveTouch>(touch);
    _activeTouches.push_back(_activeTouch);
}

bool TouchInputModule::TryDelActiveTouch() {
    const int frameCount = engine::Time::FrameCount();
    for (auto it = _activeTouches.begin(); it != _activeTouches.end(); ++it) {
        if ((*it)->Frame + 1 < frameCount) {
            _activeTouch = *it;
            // The iterator is invalid after the erase, so the search must stop here and other
            // stale records wait for later updates. The copy in _activeTouch keeps the record
            // alive for the OnTouchUp that follows.
            _activeTouches.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace CodeBase

/*
 * Keeps the countdowns in one vector, which Register appends to, HasInterval scans and OnUpdate
 * shortens. A countdown cannot be cancelled by a caller; it ends by running out. Dispose stops the
 * counting but leaves the list as it is, so entries still in it keep matching.
 */
#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalSystem.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

TimeIntervalSystem::TimeIntervalSystem() {
    _disposable = engine::Observable::EveryUpdate().Subscribe([this](std::int64_t) { OnUpdate(); });
}

void TimeIntervalSystem::Register(engine::Ref<engine::SceneObject> attachedObject, std::string id,
                                  float seconds) {
    _handlers.emplace_back(std::move(attachedObject), std::move(id), seconds);
}

bool TimeIntervalSystem::HasInterval(const engine::Ref<engine::SceneObject>& attachedObject,
                                     const std::string& id) const {
    for (const TimeIntervalData& handler : _handlers) {
        // With countdowns of 1 s and 3 s for the same object and id, the answer stays true until
        // the longer one has run out.
        if (handler.AttachedObject == attachedObject && handler.Id == id) {
            return true;
        }
    }
    return false;
}

void TimeIntervalSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void TimeIntervalSystem::OnUpdate() {
    // An erased countdown's successor moves into its index and is visited in the same pass.
    std::size_t index = 0;
    while (index < _handlers.size()) {
        TimeIntervalData& handler = _handlers[index];
        handler.Time -= engine::Time::DeltaTime();
        if (handler.Time <= 0.0f) {
            // Erasing invalidates the handler reference, so nothing may use it after this line.
            // The remaining entries keep their order.
            _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            ++index;
        }
    }
}

}  // namespace CodeBase

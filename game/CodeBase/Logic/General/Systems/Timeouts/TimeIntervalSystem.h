#pragma once
// Counts its countdowns down once per frame, on the per-frame stream, by the frame's scaled delta
// time, and drops each one in the pass where it reaches 0 or less. Within a frame the pass runs
// where the system's subscription stands among the per-frame subscribers (after the trees in the
// main scene), so a countdown registered in a tree tick loses that frame's delta at once, and one
// of 0 seconds is still seen by the rest of that tick and gone in the next frame.
//
// Lookups scan the list in registration order. A countdown whose object has been destroyed keeps
// counting until it runs out; it no longer matches a live object.

#include <string>
#include <vector>

#include "CodeBase/Logic/General/Systems/Timeouts/ITimeIntervalSystem.h"
#include "CodeBase/Logic/General/Systems/Timeouts/TimeIntervalData.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class TimeIntervalSystem final : public ITimeIntervalSystem, public engine::IDisposable {
public:
    TimeIntervalSystem();

    void Register(engine::Ref<engine::SceneObject> attachedObject, std::string id,
                  float seconds) override;
    bool HasInterval(const engine::Ref<engine::SceneObject>& attachedObject,
                     const std::string& id) const override;

    void Dispose() override;

private:
    void OnUpdate();

    std::vector<TimeIntervalData> _handlers;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

#pragma once
// Switches to a scene by name after a delay and publishes that a switch is under way.
//
// LoadAsync raises IsSceneLoading inside the call, before anything is awaited, then waits the
// delay in scaled game time on the frame loop (a delay never ends in the frame it starts; 0 ends
// in the next frame's update), asks the engine for the switch (carried out at the start of the
// following frame) and lowers the flag right after the request. Calls are not guarded against
// each other: each runs its own wait and its own request.
//
// Dispose cancels every pending switch: its task completes without error, no scene is requested
// and the flag stays true. The flag is then disposed (its subscribers are completed). A pending
// LoadAsync touches the service after its wait only when the wait was not cancelled, so the
// service must be disposed before it is destroyed.

#include <memory>
#include <string>

#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneService.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class SceneService final : public ISceneService, public engine::IDisposable {
public:
    SceneService() = default;

    const engine::IReadOnlyReactiveProperty<bool>& IsSceneLoading() const override {
        return _isSceneLoading;
    }
    engine::Task<> LoadAsync(std::string sceneName, float delay) override;

    void Dispose() override;

private:
    engine::ReactiveProperty<bool> _isSceneLoading{false};
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase

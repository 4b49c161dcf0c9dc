#pragma once
// Spawns the hero when the start window raises its play event: at the world position that the
// level's HeroPoint has at that moment, then sets IsReady. The hero's handle is not kept.
//
// A play event that comes before the level is registered (ILevelProvider::Level still empty)
// waits, testing once per frame, until the level is there and then spawns at its HeroPoint;
// Dispose ends such a wait without spawning. A level without a (live) HeroPoint ends the
// handler's task with an engine::InvalidOperationException, and a failed spawn with its error;
// either is reported as unobserved, no hero is made and IsReady stays false. After Dispose the
// play event no longer reaches the spawner.

#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IMainSceneHeroSpawner.h"
#include "engine/core/Event.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IHeroFactory;
class ILevelProvider;
class IStartWindow;

class MainSceneHeroSpawner final : public IMainSceneHeroSpawner,
                                   public engine::IDisposable,
                                   public std::enable_shared_from_this<MainSceneHeroSpawner> {
public:
    ENGINE_INJECT(MainSceneHeroSpawner(std::shared_ptr<IHeroFactory> heroFactory,
                                       std::shared_ptr<ILevelProvider> levelProvider,
                                       std::shared_ptr<IStartWindow> startWindow));

    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return _isReady; }
    void Dispose() override;

private:
    void OnPlayButtonClick();
    static engine::Task<> SpawnHeroAsync(std::shared_ptr<MainSceneHeroSpawner> self);

    std::shared_ptr<IHeroFactory> _heroFactory;
    std::shared_ptr<ILevelProvider> _levelProvider;
    std::shared_ptr<IStartWindow> _startWindow;
    engine::ReactiveProperty<bool> _isReady{false};
    engine::EventToken _onPlayButtonClickToken = 0;
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase

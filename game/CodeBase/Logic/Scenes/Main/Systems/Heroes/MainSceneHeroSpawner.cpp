/*
 * Turns the start window's play event into a hero spawn at the level's hero point. The handler
 * launches a coroutine that waits for a level if none is registered, reads the point, awaits the
 * factory and only then reports ready. Dispose removes the handler and cancels the wait for the
 * level; the factory call takes no token, so this cancellation does not reach it.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/MainSceneHeroSpawner.h"

#include <functional>
#include <utility>

#include "CodeBase/Logic.Interfaces/General/Factories/Objects/Heroes/IHeroFactory.h"
#include "CodeBase/Logic.Interfaces/General/Providers/Objects/Levels/ILevelProvider.h"
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"
#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindow.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/FrameAwaitable.h"
#include "engine/tasks/OperationCanceled.h"

namespace CodeBase {

namespace {

bool HasLevel(const ILevelProvider& levelProvider) {
    return static_cast<bool>(levelProvider.Level().Value());
}

}  // namespace

MainSceneHeroSpawner::MainSceneHeroSpawner(std::shared_ptr<IHeroFactory> heroFactory,
                                           std::shared_ptr<ILevelProvider> levelProvider,
                                           std::shared_ptr<IStartWindow> startWindow)
    : _heroFactory(std::move(heroFactory)),
      _levelProvider(std::move(levelProvider)),
      _startWindow(std::move(startWindow)) {
    // Uses the field because the parameter was moved from above and is now empty.
    _onPlayButtonClickToken =
        _startWindow->OnPlayButtonClick().Add([this] { OnPlayButtonClick(); });
}

void MainSceneHeroSpawner::Dispose() {
    _startWindow->OnPlayButtonClick().Remove(_onPlayButtonClickToken);
    _onPlayButtonClickToken = 0;
    _cancellationTokenSource.Cancel();
}

void MainSceneHeroSpawner::OnPlayButtonClick() {
    SpawnHeroAsync(shared_from_this()).Forget();
}

// The by-value self lives in the coroutine frame and keeps the spawner's fields valid across both
// awaits.
engine::Task<> MainSceneHeroSpawner::SpawnHeroAsync(std::shared_ptr<MainSceneHeroSpawner> self) {
    if (!HasLevel(*self->_levelProvider)) {
        // The predicate owns its own handle to the provider, so it needs no pointer to the
        // spawner.
        std::shared_ptr<ILevelProvider> levelProvider = self->_levelProvider;
        try {
            // Named: GCC 12 destroys a capturing lambda converted inside a co_await operand twice.
            const std::function<bool()> hasLevel = [levelProvider] {
                return HasLevel(*levelProvider);
            };
            co_await engine::WaitUntil(hasLevel, self->_cancellationTokenSource.Token());
        } catch (const engine::OperationCanceled&) {
            // Cancellation during the wait counts as a normal end, so it leaves no error in the
            // forgotten task.
            co_return;
        }
    }
    const engine::Ref<engine::Transform>& heroPoint =
        self->_levelProvider->Level().Value()->HeroPoint();
    if (!heroPoint) {
        throw engine::InvalidOperationException(
            "MainSceneHeroSpawner: the level has no HeroPoint to spawn the hero at");
    }
    // Copied out before the next await, so nothing from the level is read after the coroutine
    // suspends.
    const engine::Vector3 position = heroPoint->Position();
    co_await self->_heroFactory->SpawnAsync(position);
    self->_isReady.SetValue(true);
}

}  // namespace CodeBase

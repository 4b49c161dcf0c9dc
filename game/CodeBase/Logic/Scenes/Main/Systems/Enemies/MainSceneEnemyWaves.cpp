/*
 * Plays the scripted enemy waves one after another and publishes their progress through reactive
 * properties. The constructor fills the wave list and counters before it subscribes, so a handler
 * that runs during Subscribe already finds them set. A true fight flag launches one coroutine that
 * hands each wave to the command runner and waits for it; a true defeat flag ends both the
 * subscriptions and the runner.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Enemies/MainSceneEnemyWaves.h"

#include <cassert>
#include <utility>

#include "CodeBase/Data/Static/Constants/EnemyWavesConstants.h"
#include "CodeBase/Logic.Interfaces/General/Commands/ICommandDependencyInjector.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"

namespace CodeBase {

MainSceneEnemyWaves::MainSceneEnemyWaves(
    std::shared_ptr<ICommandDependencyInjector> commandDependencyInjector,
    std::shared_ptr<IMainSceneFightObserver> fightObserver,
    std::shared_ptr<IMainSceneDefeatObserver> defeatObserver)
    : _commandDependencyInjector(std::move(commandDependencyInjector)) {
    Initialize();
    _compositeDisposable.Add(fightObserver->IsFight().Subscribe(
        [this](const bool& isFight) { OnFightValueChanged(isFight); }));
    _compositeDisposable.Add(defeatObserver->IsDefeat().Subscribe(
        [this](const bool& isDefeat) { OnDefeatValueChanged(isDefeat); }));
}

void MainSceneEnemyWaves::Initialize() {
    // Points at the shared script rather than a copy, so Inject acts on the very commands that
    // RunWave later passes on.
    _waves = &EnemyWavesConstants::MainEnemyWaves();
    _commandDependencyInjector->Inject(*_waves);
    const int amount = static_cast<int>(_waves->size());
    _remainedWavesNumber.SetValue(amount);
    _amountWaves.SetValue(amount);
    // Set last, so an observer that sees true finds both counts filled in.
    _isReady.SetValue(true);
}

void MainSceneEnemyWaves::Dispose() {
    _compositeDisposable.Dispose();
    _commandRunner.Stop();
}

void MainSceneEnemyWaves::OnFightValueChanged(bool isFight) {
    if (!isFight) {
        return;
    }
    // No shared_ptr owns the object while its constructor runs, so shared_from_this would throw
    // there.
    assert(!weak_from_this().expired() &&
           "MainSceneEnemyWaves: the fight flag turned true before the runner was constructed");
    StartWaves(shared_from_this()).Forget();
}

void MainSceneEnemyWaves::OnDefeatValueChanged(bool isDefeat) {
    if (isDefeat) {
        Dispose();
    }
}

engine::Task<> MainSceneEnemyWaves::StartWaves(std::shared_ptr<MainSceneEnemyWaves> self) {
    const int amount = static_cast<int>(self->_waves->size());
    for (int i = 0; i < amount; ++i) {
        self->_currentWaveNumber.SetValue(i + 1);
        co_await self->RunWave((*self->_waves)[static_cast<std::size_t>(i)]);
        // With 5 waves, i = 1 publishes number 2, and its end leaves 5 - 2 = 3.
        self->_remainedWavesNumber.SetValue(amount - self->_currentWaveNumber.Value());
    }
}

engine::Task<> MainSceneEnemyWaves::RunWave(const CompositeCommand& compositeCommand) {
    return _commandRunner.RunAsync(compositeCommand, [this](const std::any& command) {
        _currentCommandType.SetValueAndForceNotify(command);
    });
}

}  // namespace CodeBase

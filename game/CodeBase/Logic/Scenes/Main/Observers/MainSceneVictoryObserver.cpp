/*
 * Decides victory with two chained subscriptions: the wave runner's readiness opens the one on the
 * remaining-waves counter, and that one checks for defeat before setting the flag. Both live in
 * one composite, so a single Dispose ends them.
 */
#include "CodeBase/Logic/Scenes/Main/Observers/MainSceneVictoryObserver.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"

namespace CodeBase {

MainSceneVictoryObserver::MainSceneVictoryObserver(
    std::shared_ptr<IMainSceneEnemyWaves> enemyWaves,
    std::shared_ptr<IMainSceneDefeatObserver> defeatObserver)
    : _enemyWaves(std::move(enemyWaves)), _defeatObserver(std::move(defeatObserver)) {
    _compositeDisposable.Add(_enemyWaves->IsReady().Subscribe(
        [this](const bool& isReady) { OnEnemyWavesReadyChanged(isReady); }));
}

void MainSceneVictoryObserver::Dispose() {
    _compositeDisposable.Dispose();
}

void MainSceneVictoryObserver::OnEnemyWavesReadyChanged(bool isReady) {
    if (!isReady) {
        return;
    }
    _compositeDisposable.Add(_enemyWaves->RemainedWavesNumber().Subscribe(
        [this](const int& remainedWavesNumber) { OnRemainedWavesChanged(remainedWavesNumber); }));
}

void MainSceneVictoryObserver::OnRemainedWavesChanged(int remainedWavesNumber) {
    // IsDefeat is sampled here, not subscribed to. With 3 waves, the values 3, 2 and 1 pass
    // without effect, and 0 wins only if no defeat is recorded by then.
    if (remainedWavesNumber == 0 && !_defeatObserver->IsDefeat().Value()) {
        _isVictory.SetValue(true);
    }
}

}  // namespace CodeBase

#pragma once
// The victory flag. It waits for the wave runner's IsReady before it listens to the
// remaining-waves counter (which reads 0 until the runner has set it), so the first counter value
// it sees is the number of waves. A counter value of 0 while IsDefeat is false sets IsVictory
// true; a 0 after a defeat (the stopped runner still runs its counters down) does not. Nothing
// sets it back, and a later defeat still sets the defeat flag. Dispose ends the subscriptions;
// the flag itself is not completed.

#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IMainSceneDefeatObserver;
class IMainSceneEnemyWaves;

class MainSceneVictoryObserver final : public IMainSceneVictoryObserver,
                                       public engine::IDisposable {
public:
    ENGINE_INJECT(
        MainSceneVictoryObserver(std::shared_ptr<IMainSceneEnemyWaves> enemyWaves,
                                 std::shared_ptr<IMainSceneDefeatObserver> defeatObserver));

    const engine::IReadOnlyReactiveProperty<bool>& IsVictory() const override { return _isVictory; }
    void Dispose() override;

private:
    void OnEnemyWavesReadyChanged(bool isReady);
    void OnRemainedWavesChanged(int remainedWavesNumber);

    std::shared_ptr<IMainSceneEnemyWaves> _enemyWaves;
    engine::CompositeDisposable _compositeDisposable;
    engine::ReactiveProperty<bool> _isVictory{false};
    std::shared_ptr<IMainSceneDefeatObserver> _defeatObserver;
};

}  // namespace CodeBase

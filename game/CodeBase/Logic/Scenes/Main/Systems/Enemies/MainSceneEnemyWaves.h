#pragma once
// The wave runner. Construction injects the shared wave script (EnemyWavesConstants) with the
// scene's services, sets RemainedWavesNumber and AmountWaves to the number of waves and IsReady
// true, then listens to the fight and defeat flags.
//
// The fight flag turning true starts the waves, once: for each wave in order CurrentWaveNumber =
// its 1-based number, the wave runs through the command runner (CurrentCommandType is set to the
// started wave's composite), and when it ends RemainedWavesNumber = waves - CurrentWaveNumber. A
// wave that completes without waiting is followed at once by the next.
//
// The defeat flag turning true calls Dispose: the subscriptions end and the runner stops for good.
// The running step ends with the cancellation (a spawn past its spawn-effect delay still places
// its enemy), and every later wave returns at once, so the counters run down to 16 and 0 within
// one call. Any other error of a step ends the waves there (reported as unobserved): the counters
// stay on that wave. The running waves hold the runner, so it outlives its container when needed.
//
// The fight flag must be false when the runner is constructed (it is created before any frame).

#include <any>
#include <memory>
#include <vector>

#include "CodeBase/Data/Static/Models/Enemies/Waves/CompositeCommand.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "CodeBase/Logic/General/Systems/Commands/CommandRunner.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class ICommandDependencyInjector;
class IMainSceneDefeatObserver;
class IMainSceneFightObserver;

class MainSceneEnemyWaves final : public IMainSceneEnemyWaves,
                                  public engine::IDisposable,
                                  public std::enable_shared_from_this<MainSceneEnemyWaves> {
public:
    ENGINE_INJECT(
        MainSceneEnemyWaves(std::shared_ptr<ICommandDependencyInjector> commandDependencyInjector,
                            std::shared_ptr<IMainSceneFightObserver> fightObserver,
                            std::shared_ptr<IMainSceneDefeatObserver> defeatObserver));

    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return _isReady; }
    const engine::IReadOnlyReactiveProperty<std::any>& CurrentCommandType() const override {
        return _currentCommandType;
    }
    const engine::IReadOnlyReactiveProperty<int>& CurrentWaveNumber() const override {
        return _currentWaveNumber;
    }
    const engine::IReadOnlyReactiveProperty<int>& RemainedWavesNumber() const override {
        return _remainedWavesNumber;
    }
    const engine::IReadOnlyReactiveProperty<int>& AmountWaves() const override {
        return _amountWaves;
    }
    void Dispose() override;

private:
    void Initialize();
    void OnFightValueChanged(bool isFight);
    void OnDefeatValueChanged(bool isDefeat);
    static engine::Task<> StartWaves(std::shared_ptr<MainSceneEnemyWaves> self);
    engine::Task<> RunWave(const CompositeCommand& compositeCommand);

    std::shared_ptr<ICommandDependencyInjector> _commandDependencyInjector;
    CommandRunner _commandRunner;
    engine::CompositeDisposable _compositeDisposable;
    std::vector<CompositeCommand>* _waves = nullptr;
    engine::ReactiveProperty<bool> _isReady{false};
    engine::ReactiveProperty<std::any> _currentCommandType;
    engine::ReactiveProperty<int> _currentWaveNumber{0};
    engine::ReactiveProperty<int> _remainedWavesNumber{0};
    engine::ReactiveProperty<int> _amountWaves{0};
};

}  // namespace CodeBase

#pragma once
// Stand-ins for the main scene's published values, set by the test: the wave runner's counters
// and a knife or strafe charge observer.

#include <any>
#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroStrafeItemObserver.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Enemies/IMainSceneEnemyWaves.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

// The counters as a ready runner publishes them before the first wave (16 waves to play);
// NotReady() gives them as they read before the runner has loaded its script (all 0).
class FakeEnemyWaves final : public IMainSceneEnemyWaves {
public:
    static std::shared_ptr<FakeEnemyWaves> NotReady() {
        auto waves = std::make_shared<FakeEnemyWaves>();
        waves->isReady.SetValue(false);
        waves->remainedWavesNumber.SetValue(0);
        waves->amountWaves.SetValue(0);
        return waves;
    }

    const engine::IReadOnlyReactiveProperty<bool>& IsReady() const override { return isReady; }
    const engine::IReadOnlyReactiveProperty<std::any>& CurrentCommandType() const override {
        return currentCommandType;
    }
    const engine::IReadOnlyReactiveProperty<int>& CurrentWaveNumber() const override {
        return currentWaveNumber;
    }
    const engine::IReadOnlyReactiveProperty<int>& RemainedWavesNumber() const override {
        return remainedWavesNumber;
    }
    const engine::IReadOnlyReactiveProperty<int>& AmountWaves() const override {
        return amountWaves;
    }

    engine::ReactiveProperty<bool> isReady{true};
    engine::ReactiveProperty<std::any> currentCommandType;
    engine::ReactiveProperty<int> currentWaveNumber{0};
    engine::ReactiveProperty<int> remainedWavesNumber{16};
    engine::ReactiveProperty<int> amountWaves{16};
};

// A knife or strafe charge observer; every value starts at 0.
class FakeItemObserver final : public IHeroKnifeItemObserver, public IHeroStrafeItemObserver {
public:
    const engine::IReadOnlyReactiveProperty<int>& MaxCharges() const override { return maxCharges; }
    const engine::IReadOnlyReactiveProperty<int>& CurrentCharges() const override {
        return currentCharges;
    }
    const engine::IReadOnlyReactiveProperty<float>& ChargeRecovering() const override {
        return chargeRecovering;
    }

    engine::ReactiveProperty<int> maxCharges{0};
    engine::ReactiveProperty<int> currentCharges{0};
    engine::ReactiveProperty<float> chargeRecovering{0.0f};
};

}  // namespace CodeBase

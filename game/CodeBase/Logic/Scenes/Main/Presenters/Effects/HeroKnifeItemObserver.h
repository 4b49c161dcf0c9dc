#pragma once
// The hero's knife charges (KnifeItemParameters), published once per frame: MaxCharges,
// CurrentCharges and ChargeRecovering = (Time / RecoveryTime + CurrentCharges) / MaxCharges,
// computed in floating point (1 when the charges are full, since the timer then stands at 0). Only
// the hero matches the filter; with no hero the values keep what they had (0 before the first
// hero). Created before the combat systems, it publishes what the previous frame left. Dispose ends
// the tick, then completes MaxCharges, CurrentCharges and ChargeRecovering, in that order.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Presenters/Effects/IHeroKnifeItemObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;
struct KnifeItemParameters;

class HeroKnifeItemObserver final : public IHeroKnifeItemObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(HeroKnifeItemObserver(std::shared_ptr<IEcsService> ecsService));

    const engine::IReadOnlyReactiveProperty<int>& MaxCharges() const override {
        return _maxCharges;
    }
    const engine::IReadOnlyReactiveProperty<int>& CurrentCharges() const override {
        return _currentCharges;
    }
    const engine::IReadOnlyReactiveProperty<float>& ChargeRecovering() const override {
        return _chargesRecovering;
    }
    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<KnifeItemParameters>> _knifeItemParametersPool;
    engine::ReactiveProperty<int> _maxCharges{0};
    engine::ReactiveProperty<int> _currentCharges{0};
    engine::ReactiveProperty<float> _chargesRecovering{0.0f};
};

}  // namespace CodeBase

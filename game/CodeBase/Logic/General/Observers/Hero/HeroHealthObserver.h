#pragma once
// Mirrors the health of the entity with HeroTag once per frame. Created before the entity systems,
// it ticks before them, so it publishes what the previous frame's damage calculation left. Values
// change (and notify) only when they differ; with no hero they keep what they last held. Dispose
// ends the ticks, then completes the values' subscribers.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/General/Observers/Hero/IHeroHealthObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;
struct HealthParameters;

class HeroHealthObserver final : public IHeroHealthObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(HeroHealthObserver(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;
    const engine::IReadOnlyReactiveProperty<int>& MaxHealth() const override { return _maxHealth; }
    const engine::IReadOnlyReactiveProperty<int>& CurrentHealth() const override {
        return _currentHealth;
    }

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    engine::ReactiveProperty<int> _maxHealth{0};
    engine::ReactiveProperty<int> _currentHealth{0};
    std::shared_ptr<engine::Filter> _heroFilter;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthPool;
};

}  // namespace CodeBase

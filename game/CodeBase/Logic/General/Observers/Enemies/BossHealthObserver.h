#pragma once
// Mirrors the health of every entity with BossTag once per frame, in filter order: with several
// bosses the values end each tick on the last one, notifying each change along the way. Every boss
// carries HealthParameters (the enemy assembly gives them to every enemy). Values change (and
// notify) only when they differ; with no boss they keep what they last held. Dispose ends the
// ticks, then completes the values' subscribers.
//
// A boss without HealthParameters breaks that rule: the tick throws an
// engine::InvalidOperationException naming the entity, in every build, which the frame loop
// reports and which ends the ticks (the values keep what they held).

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossHealthObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;
struct HealthParameters;

class BossHealthObserver final : public IBossHealthObserver, public engine::IDisposable {
public:
    ENGINE_INJECT(BossHealthObserver(std::shared_ptr<IEcsService> ecsService));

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
    std::shared_ptr<engine::Filter> _bossFilter;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthPool;
};

}  // namespace CodeBase

#pragma once
// Turns every pending TakeDamageEvent into health loss, once per frame.
//
// A hit lowers CurrentHealth by its damage, never below 0, marks the actor with DeathEvent when
// health reaches 0 and requests a hit flash (DamageVisualizationEvent). A hit on an actor under
// BlockDamageEffect, a hit below 1 and a hit on an actor already at 0 change nothing and show no
// flash. Every event is consumed in the frame it is seen, whatever came of it.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct BlockDamageEffect;
struct DamageVisualizationEvent;
struct DeathEvent;
struct HealthParameters;
struct TakeDamageEvent;

class DamageCalculationSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(DamageCalculationSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    void TryApplyBlockDamageEffect(int entity, int& damage);
    void TryApplyDamage(int entity, int damage);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _damageFilter;
    std::shared_ptr<engine::Pool<BlockDamageEffect>> _blockDamageEffectPool;
    std::shared_ptr<engine::Pool<HealthParameters>> _healthPool;
    std::shared_ptr<engine::Pool<TakeDamageEvent>> _takeDamageEventPool;
    std::shared_ptr<engine::Pool<DeathEvent>> _deathEventPool;
    std::shared_ptr<engine::Pool<DamageVisualizationEvent>> _damageVisualizationEventPool;
};

}  // namespace CodeBase

#pragma once
// Counts the hero's attacks in a series: each AttackSeriesEvent adds one and restarts the pause
// timer; once ResetTime passes without an attack the count goes back to 0. The reset is looked at
// before the frame's attack, so an attack in the frame the pause runs out starts a new series at
// 1. The count has no upper bound.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct AttackSeriesEvent;
struct AttackSeriesParameters;

class AttackSeriesSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(AttackSeriesSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _attackSeriesFilter;
    std::shared_ptr<engine::Filter> _attackSeriesEventFilter;
    std::shared_ptr<engine::Pool<AttackSeriesParameters>> _attackSeriesPool;
    std::shared_ptr<engine::Pool<AttackSeriesEvent>> _attackSeriesEventPool;
};

}  // namespace CodeBase

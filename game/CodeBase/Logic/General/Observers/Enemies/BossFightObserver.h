#pragma once
// Whether a boss is on the field: on every tick of a 1 s interval stream (the first one second
// after construction) IsFight becomes whether an entity with BossTag exists. So it turns true
// 0 to 1 s after a boss appears and false 0 to 1 s after the last one is deleted. Dispose ends the
// ticks, then completes the flag's subscribers.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/General/Observers/Enemies/IBossFightObserver.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IEcsService;

class BossFightObserver final : public IBossFightObserver, public engine::IDisposable {
public:
    static constexpr float Interval = 1.0f;

    ENGINE_INJECT(BossFightObserver(std::shared_ptr<IEcsService> ecsService));

    const engine::IReadOnlyReactiveProperty<bool>& IsFight() const override { return _isFight; }
    void Dispose() override;

private:
    void OnTimerTick(std::int64_t frame);

    engine::DisposablePtr _disposable;
    engine::ReactiveProperty<bool> _isFight{false};
    std::shared_ptr<engine::Filter> _bossFilter;
};

}  // namespace CodeBase

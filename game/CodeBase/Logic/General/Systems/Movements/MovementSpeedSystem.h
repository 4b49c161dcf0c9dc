#pragma once
// Recomputes every actor's CurrentSpeed each frame from its DefaultSpeed, divided by the
// SlowMovementEffect's Intensity while the actor holds one. A slow never accumulates, and whatever
// else wrote CurrentSpeed is overwritten at the next tick.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct MovementSpeedParameters;
struct SlowMovementEffect;

class MovementSpeedSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(MovementSpeedSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    std::shared_ptr<engine::Filter> _movementSpeedParametersFilter;
    std::shared_ptr<engine::Pool<MovementSpeedParameters>> _movementSpeedParametersPool;
    std::shared_ptr<engine::Pool<SlowMovementEffect>> _slowMovementEffectPool;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

#pragma once
// Counts every SlowMovementEffect down by the frame's delta time and removes it in the tick that
// brings its Duration to 0 or below.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct SlowMovementEffect;

class SlowMovementEffectSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(SlowMovementEffectSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _slowMovementEffectFilter;
    std::shared_ptr<engine::Pool<SlowMovementEffect>> _slowMovementEffectPool;
};

}  // namespace CodeBase

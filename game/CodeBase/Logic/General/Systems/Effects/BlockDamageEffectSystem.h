#pragma once
// Counts every BlockDamageEffect down by the frame's delta time and removes it in the tick that
// brings its Duration to 0 or below. It runs before the damage calculation, so an effect blocks
// the hits of a frame only when it outlasts that frame's countdown; the node that keeps the effect
// alive chooses its amounts accordingly.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct BlockDamageEffect;

class BlockDamageEffectSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(BlockDamageEffectSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);

    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _blockDamageEffectFilter;
    std::shared_ptr<engine::Pool<BlockDamageEffect>> _blockDamageEffectPool;
};

}  // namespace CodeBase

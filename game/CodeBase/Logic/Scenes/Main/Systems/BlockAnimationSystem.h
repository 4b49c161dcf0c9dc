#pragma once
// Level blocks bob: each BlockTag entity sinks 0.15 below its starting height and rises back,
// turning every Duration seconds, for the whole scene.
//
// Per frame, for each block in filter order: a block without BlockAnimationComponent is set up
// (start position, Speed in [1, 2] and Duration in [4, 8] drawn in that order, then a coin: 1
// rests at the start for the first period, 0 starts sinking), and is first moved on the next
// frame. Otherwise Time gains the frame's delta time, the block moves by the fraction
// clamp01(delta × Speed) of the way to EndPosition, and when Time is strictly above Duration the
// direction turns and Time restarts at 0. Every BlockTag entity must hold a TransformComponent.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IEcsService;
struct BlockAnimationComponent;
struct TransformComponent;

class BlockAnimationSystem final : public engine::IDisposable {
public:
    ENGINE_INJECT(BlockAnimationSystem(std::shared_ptr<IEcsService> ecsService));

    void Dispose() override;

private:
    void Update(std::int64_t frame);
    void Init(int block);
    void Move(int block);

    std::shared_ptr<IEcsService> _ecsService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Pool<TransformComponent>> _transformPool;
    std::shared_ptr<engine::Pool<BlockAnimationComponent>> _blockAnimationPool;
    std::shared_ptr<engine::Filter> _blockFilter;
    engine::Vector3 _offset;
    engine::Vector2 _speed;     // lower and upper bound of Speed
    engine::Vector2 _duration;  // lower and upper bound of Duration
};

}  // namespace CodeBase

/*
 * Drives the bobbing of blocks from a per-frame subscription opened in the constructor and closed
 * in Dispose. Update sends each filtered block either to Init, which adds its animation component,
 * or to Move, which advances it; the presence of that component is the only record that a block
 * has been set up. StartPosition stays fixed after Init, so both ends of the motion are derived
 * from it and do not creep.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/BlockAnimationSystem.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/BlockTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/BlockAnimationComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

BlockAnimationSystem::BlockAnimationSystem(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)),
      _offset(0.0f, 0.15f, 0.0f),
      _speed(1.0f, 2.0f),
      _duration(4.0f, 8.0f) {
    _transformPool = _ecsService->GetPool<TransformComponent>();
    _blockAnimationPool = _ecsService->GetPool<BlockAnimationComponent>();
    _blockFilter = _ecsService->GetFilter<BlockTag>().End(512);
    // Subscribed last, so the pools and the filter that Update reads are already in place.
    _disposable =
        engine::Observable::EveryUpdate().Subscribe([this](std::int64_t frame) { Update(frame); });
}

void BlockAnimationSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void BlockAnimationSystem::Update(std::int64_t) {
    for (int block : *_blockFilter) {
        if (!_blockAnimationPool->Has(block)) {
            Init(block);
        } else {
            Move(block);
        }
    }
}

// Must run once per block, before Move, which reads the component added here.
void BlockAnimationSystem::Init(int block) {
    BlockAnimationComponent& animation = _blockAnimationPool->Add(block);
    animation.StartPosition = _transformPool->Get(block).Transform()->Position();
    animation.Speed = engine::Random::Range(_speed.x, _speed.y);
    animation.Duration = engine::Random::Range(_duration.x, _duration.y);
    // The coin puts blocks out of step: about half head for the start height, where they already
    // are, and the others begin by sinking.
    if (engine::Random::Range(0, 2) == 1) {
        animation.IsGoesUpstairs = true;
        animation.EndPosition = animation.StartPosition;
    } else {
        animation.IsGoesUpstairs = false;
        animation.EndPosition = animation.StartPosition - _offset;
    }
}

// Eases the block toward the current end, then decides whether to swap ends for the next frame.
void BlockAnimationSystem::Move(int block) {
    BlockAnimationComponent& animation = _blockAnimationPool->Get(block);
    engine::Transform& transform = *_transformPool->Get(block).Transform();
    const float deltaTime = engine::Time::DeltaTime();
    animation.Time += deltaTime;

    const engine::Vector3 position = transform.Position();
    // With a delta of 0.02 s and Speed 1.5, t is 0.03: a block 0.15 above its end moves 0.0045,
    // and later steps shrink with the remaining distance. The clamp stops a long frame from
    // overshooting the end.
    const float t = engine::Mathf::Clamp01(deltaTime * animation.Speed);
    transform.SetPosition(position + (animation.EndPosition - position) * t);

    // The turn depends on elapsed time and not on arrival, because the easing only closes a
    // fraction of the gap on ordinary frames.
    if (animation.Time > animation.Duration) {
        if (animation.IsGoesUpstairs) {
            animation.IsGoesUpstairs = false;
            animation.EndPosition = animation.StartPosition - _offset;
        } else {
            animation.IsGoesUpstairs = true;
            animation.EndPosition = animation.StartPosition;
        }
        animation.Time = 0.0f;
    }
}

}  // namespace CodeBase

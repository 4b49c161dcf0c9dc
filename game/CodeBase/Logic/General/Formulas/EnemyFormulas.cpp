#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"

#include <algorithm>
#include <limits>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

namespace {

// The queries change no component, so the filter is read by position without a walk. Transforms
// are looked up a block at a time before their positions are read: free of calls, the lookups of a
// block overlap.
constexpr int kBlock = 32;

struct EnemyBlock {
    const engine::Transform* transforms[kBlock];
    int entities[kBlock];
    int count = 0;
};

// The enemies with a live transform at filter positions start .. end - 1 (at most kBlock). Inline,
// so that the block's count stays in a register of the caller rather than going through memory.
inline void GatherBlock(const engine::Filter& enemies, const engine::Pool<TransformComponent>& transforms,
                 int start, int end, EnemyBlock& block) {
    block.count = 0;
    for (int index = start; index < end; ++index) {
        const int entity = enemies[index];
        if (!transforms.Has(entity)) {
            continue;
        }
        if (const engine::Transform* transform = transforms.Get(entity).Transform().Get()) {
            block.transforms[block.count] = transform;
            block.entities[block.count] = entity;
            ++block.count;
        }
    }
}

}  // namespace

EnemyFormulas::EnemyFormulas(std::shared_ptr<IEcsService> ecsService)
    : _transformPool(ecsService->GetPool<TransformComponent>()),
      _enemyFilter(ecsService->GetFilter<EnemyTag>().End(512)) {}

// Both queries compare squared distances, which order enemies as distances do and spare a square
// root per enemy.

engine::Vector3 EnemyFormulas::GetNearestEnemy(engine::Vector3 currentPoint) {
    engine::Vector3 result = engine::Vector3::Zero();
    float best = std::numeric_limits<float>::max();
    const engine::Filter& enemies = *_enemyFilter;
    const engine::Pool<TransformComponent>& transforms = *_transformPool;
    const int count = enemies.GetEntitiesCount();
    EnemyBlock block;
    for (int start = 0; start < count; start += kBlock) {
        GatherBlock(enemies, transforms, start, std::min(start + kBlock, count), block);
        for (int i = 0; i < block.count; ++i) {
            const engine::Vector3 position = block.transforms[i]->Position();
            const float distanceSqr = (position - currentPoint).SqrMagnitude();
            if (best > distanceSqr) {
                result = position;
                best = distanceSqr;
            }
        }
    }
    return result;
}

bool EnemyFormulas::TryGetNearestEnemy(engine::Vector3 currentPoint, float range,
                                       int& enemyEntity) {
    enemyEntity = -1;
    if (!(range > 0.0f)) {
        return false;  // no distance is below it
    }
    const float rangeSqr = range * range;
    float best = std::numeric_limits<float>::max();
    int nearest = -1;
    const engine::Filter& enemies = *_enemyFilter;
    const engine::Pool<TransformComponent>& transforms = *_transformPool;
    const int count = enemies.GetEntitiesCount();
    EnemyBlock block;
    for (int start = 0; start < count; start += kBlock) {
        GatherBlock(enemies, transforms, start, std::min(start + kBlock, count), block);
        for (int i = 0; i < block.count; ++i) {
            const float distanceSqr =
                (block.transforms[i]->Position() - currentPoint).SqrMagnitude();
            if (best > distanceSqr && distanceSqr < rangeSqr) {
                nearest = block.entities[i];
                best = distanceSqr;
            }
        }
    }
    enemyEntity = nearest;
    return nearest != -1;
}

}  // namespace CodeBase

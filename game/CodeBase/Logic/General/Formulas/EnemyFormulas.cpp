#include "CodeBase/Logic/General/Formulas/EnemyFormulas.h"

#include <limits>

#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

EnemyFormulas::EnemyFormulas(std::shared_ptr<IEcsService> ecsService)
    : _transformPool(ecsService->GetPool<TransformComponent>()),
      _enemyFilter(ecsService->GetFilter<EnemyTag>().End(512)) {}

engine::Vector3 EnemyFormulas::GetNearestEnemy(engine::Vector3 currentPoint) {
    engine::Vector3 result = engine::Vector3::Zero();
    float best = std::numeric_limits<float>::max();
    for (int entity : *_enemyFilter) {
        if (!_transformPool->Has(entity)) {
            continue;
        }
        const engine::Ref<engine::Transform>& transform = _transformPool->Get(entity).Transform();
        if (!transform) {
            continue;
        }
        const engine::Vector3 position = transform->Position();
        const float distance = engine::Vector3::Distance(currentPoint, position);
        if (best > distance) {
            result = position;
            best = distance;
        }
    }
    return result;
}

bool EnemyFormulas::TryGetNearestEnemy(engine::Vector3 currentPoint, float range, int& enemyEntity) {
    enemyEntity = -1;
    float best = std::numeric_limits<float>::max();
    for (int entity : *_enemyFilter) {
        if (!_transformPool->Has(entity)) {
            continue;
        }
        const engine::Ref<engine::Transform>& transform = _transformPool->Get(entity).Transform();
        if (!transform) {
            continue;
        }
        const float distance = engine::Vector3::Distance(currentPoint, transform->Position());
        if (best > distance && distance < range) {
            enemyEntity = entity;
            best = distance;
        }
    }
    return enemyEntity != -1;
}

}  // namespace CodeBase

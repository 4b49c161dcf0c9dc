/*
 * Keeps references to transforms of the level and hands them out through getters that change
 * nothing. Each getter returns a const reference to the member itself, so a caller copies nothing,
 * cannot alter the lists, and must not keep the result beyond the component's life.
 */
#pragma once
// The level's view component: the points and blocks set in the level's template.

#include <vector>
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class LevelMediator final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelMediator>& type);

    const engine::Ref<engine::Transform>& HeroPoint() const noexcept { return _heroPoint; }
    const std::vector<engine::Ref<engine::Transform>>& SkeletonBossJumpPoints() const noexcept {
        return _skeletonBossJumpPoints;
    }
    const std::vector<engine::Ref<engine::Transform>>& EnemyPoints() const noexcept {
        return _enemyPoints;
    }
    const std::vector<engine::Ref<engine::Transform>>& Blocks() const noexcept { return _blocks; }

private:
    engine::Ref<engine::Transform> _heroPoint;
    // The lists start empty, so a level that sets none yields zero points.
    std::vector<engine::Ref<engine::Transform>> _skeletonBossJumpPoints;
    std::vector<engine::Ref<engine::Transform>> _enemyPoints;
    std::vector<engine::Ref<engine::Transform>> _blocks;
};

}  // namespace CodeBase

/*
 * Describes the level view's four fields to the reflection system and registers the type. There is
 * no Awake here, so an unset hero point is not reported.
 */
#include "CodeBase/Logic/General/Views/Levels/LevelMediator.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void LevelMediator::Reflect(engine::TypeBuilder<LevelMediator>& type) {
    type.Field("_heroPoint", &LevelMediator::_heroPoint)
        .Field("_skeletonBossJumpPoints", &LevelMediator::_skeletonBossJumpPoints)
        .Field("_enemyPoints", &LevelMediator::_enemyPoints)
        .Field("_blocks", &LevelMediator::_blocks);
}

ENGINE_REGISTER_COMPONENT(LevelMediator)

}  // namespace CodeBase

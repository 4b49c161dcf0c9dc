#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void EnemyConfig::Reflect(engine::TypeBuilder<EnemyConfig>& type) {
    // All three are required: an enemy without health could never die, and one without a
    // template or a tree could not be made. A reference to an asset of another type is refused
    // here, naming the field, rather than when the enemy spawns.
    type.Field("_health", &EnemyConfig::_health, {.required = true, .minimum = 1})
        .Field("_templateReference", &EnemyConfig::_templateReference,
               {.required = true, .assetType = "Template"})
        .Field("_behaviorTreeReference", &EnemyConfig::_behaviorTreeReference,
               {.required = true, .assetType = "BehaviorTree"});
}

}  // namespace CodeBase

ENGINE_REGISTER_DATA_ASSET(CodeBase::EnemyConfig)

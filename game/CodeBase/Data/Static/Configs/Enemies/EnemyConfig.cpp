#include "CodeBase/Data/Static/Configs/Enemies/EnemyConfig.h"

#include <string>
#include <utility>

#include "engine/assets/Reflection.h"

namespace CodeBase {

void EnemyConfig::Reflect(engine::TypeBuilder<EnemyConfig>& type) {
    type.Field("_health", &EnemyConfig::_health);
    // The value is checked as it is read, so that the error names the file and the field.
    auto& health = type.Info().fields.back();
    health.read = [read = std::move(health.read)](void* object, const nlohmann::json& value,
                                                  engine::ReadContext& context) {
        read(object, value, context);
        const int amount = engine::TypeBuilder<EnemyConfig>::Self(object)->_health;
        if (amount < 1) {
            context.Fail("the health of an enemy must be at least 1, not " +
                         std::to_string(amount));
        }
    };
    type.Field("_templateReference", &EnemyConfig::_templateReference)
        .Field("_behaviorTreeReference", &EnemyConfig::_behaviorTreeReference);
}

}  // namespace CodeBase

ENGINE_REGISTER_DATA_ASSET(CodeBase::EnemyConfig)

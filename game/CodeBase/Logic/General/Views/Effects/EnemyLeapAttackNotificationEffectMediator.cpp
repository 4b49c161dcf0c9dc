/*
 * Names the two ring fields for reflection and registers the component type. Awake then hands the
 * component to ReportUnsetReferences, which reaches the same two fields through that type
 * information.
 */
#include "CodeBase/Logic/General/Views/Effects/EnemyLeapAttackNotificationEffectMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace CodeBase {

void EnemyLeapAttackNotificationEffectMediator::Awake() { ReportUnsetReferences(*this); }

void EnemyLeapAttackNotificationEffectMediator::Reflect(
    engine::TypeBuilder<EnemyLeapAttackNotificationEffectMediator>& type) {
    // These strings also appear in the unset-reference log message.
    type.Field("_insideCycle", &EnemyLeapAttackNotificationEffectMediator::_insideCycle)
        .Field("_outsideCycle", &EnemyLeapAttackNotificationEffectMediator::_outsideCycle);
}

ENGINE_REGISTER_COMPONENT(EnemyLeapAttackNotificationEffectMediator)

}  // namespace CodeBase

/*
 * Gives the melee warning's two ring references their reflected names and registers the component.
 * On Awake, ReportUnsetReferences walks those reflected fields, so a ring left out of Reflect
 * would go unchecked.
 */
#include "CodeBase/Logic/General/Views/Effects/EnemyMeleeAttackNotificationEffectMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace CodeBase {

void EnemyMeleeAttackNotificationEffectMediator::Awake() { ReportUnsetReferences(*this); }

void EnemyMeleeAttackNotificationEffectMediator::Reflect(
    engine::TypeBuilder<EnemyMeleeAttackNotificationEffectMediator>& type) {
    type.Field("_insideCycle", &EnemyMeleeAttackNotificationEffectMediator::_insideCycle)
        .Field("_outsideCycle", &EnemyMeleeAttackNotificationEffectMediator::_outsideCycle);
}

ENGINE_REGISTER_COMPONENT(EnemyMeleeAttackNotificationEffectMediator)

}  // namespace CodeBase

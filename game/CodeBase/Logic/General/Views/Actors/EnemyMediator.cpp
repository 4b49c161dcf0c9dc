/*
 * Exposes the enemy's two references to the template under their field names and has unset ones
 * reported when the component awakes.
 */
#include "CodeBase/Logic/General/Views/Actors/EnemyMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/nav/NavigationAgent.h"

namespace CodeBase {

void EnemyMediator::Awake() { ReportUnsetReferences(*this); }

void EnemyMediator::Reflect(engine::TypeBuilder<EnemyMediator>& type) {
    // A reference has to be listed here for the template to fill it.
    type.Field("_navigationAgent", &EnemyMediator::_navigationAgent)
        .Field("_animator", &EnemyMediator::_animator);
}

ENGINE_REGISTER_COMPONENT(EnemyMediator)

}  // namespace CodeBase

/*
 * Exposes the hero's three references to the template under their field names and has unset ones
 * reported when the component awakes.
 */
#include "CodeBase/Logic/General/Views/Actors/HeroMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

void HeroMediator::Awake() { ReportUnsetReferences(*this); }

void HeroMediator::Reflect(engine::TypeBuilder<HeroMediator>& type) {
    // A new reference needs its own entry here as well as its member and getter, or the template
    // cannot fill it.
    type.Field("_navigationAgent", &HeroMediator::_navigationAgent)
        .Field("_animator", &HeroMediator::_animator)
        .Field("_centerPoint", &HeroMediator::_centerPoint);
}

ENGINE_REGISTER_COMPONENT(HeroMediator)

}  // namespace CodeBase

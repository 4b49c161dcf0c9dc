/*
 * Describes to the engine the scene references that the heads-up view carries, and reports unset
 * ones when the view wakes. HUDWindowFactory reads these references through the mediator to build
 * the elements, so this class holds no display logic of its own.
 */
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {

// Passes the whole mediator, so no reference has to be named here.
void HUDWindowMediator::Awake() { ReportUnsetReferences(*this); }

void HUDWindowMediator::Reflect(engine::TypeBuilder<HUDWindowMediator>& type) {
    // Each string repeats its member's name. Renaming a member does not change the string, so both
    // need care together. The boss bars come as pairs, a parent and a bar, matching the two
    // arguments of ProgressBarElement.
    type.Field("_joystick", &HUDWindowMediator::_joystick)
        .Field("_attackJoystick", &HUDWindowMediator::_attackJoystick)
        .Field("_strafeJoystick", &HUDWindowMediator::_strafeJoystick)
        .Field("_wavesIndicatorParent", &HUDWindowMediator::_wavesIndicatorParent)
        .Field("_wavesIndicatorCanvasGroup", &HUDWindowMediator::_wavesIndicatorCanvasGroup)
        .Field("_bossHealthCanvasGroup", &HUDWindowMediator::_bossHealthCanvasGroup)
        .Field("_heroHealthDisplayParent", &HUDWindowMediator::_heroHealthDisplayParent)
        .Field("_knifeProgressBar", &HUDWindowMediator::_knifeProgressBar)
        .Field("_strafeProgressBar", &HUDWindowMediator::_strafeProgressBar)
        .Field("_bossHealthProgressBarParent", &HUDWindowMediator::_bossHealthProgressBarParent)
        .Field("_bossHealthProgressBar", &HUDWindowMediator::_bossHealthProgressBar)
        .Field("_bossDamageProgressBarParent", &HUDWindowMediator::_bossDamageProgressBarParent)
        .Field("_bossDamageProgressBar", &HUDWindowMediator::_bossDamageProgressBar);
}

ENGINE_REGISTER_COMPONENT(HUDWindowMediator)

}  // namespace CodeBase

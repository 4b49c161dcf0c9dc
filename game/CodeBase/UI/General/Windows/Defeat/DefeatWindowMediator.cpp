/*
 * Publishes the view's button reference to the engine by name and reports it at wake-up if unset.
 */
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindowMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"

namespace CodeBase {

// The report returns nothing used here, so DefeatWindow::OpenAsync tests the button itself.
void DefeatWindowMediator::Awake() { ReportUnsetReferences(*this); }

void DefeatWindowMediator::Reflect(engine::TypeBuilder<DefeatWindowMediator>& type) {
    type.Field("_reloadButton", &DefeatWindowMediator::_reloadButton);
}

ENGINE_REGISTER_COMPONENT(DefeatWindowMediator)

}  // namespace CodeBase

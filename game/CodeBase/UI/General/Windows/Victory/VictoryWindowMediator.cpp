/*
 * Describes the victory view's one reference to the engine and reports it at wake-up if unset.
 */
#include "CodeBase/UI/General/Windows/Victory/VictoryWindowMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"

namespace CodeBase {

void VictoryWindowMediator::Awake() { ReportUnsetReferences(*this); }

void VictoryWindowMediator::Reflect(engine::TypeBuilder<VictoryWindowMediator>& type) {
    // The string is the field's reflected name, separate from the C++ identifier.
    type.Field("_reloadButton", &VictoryWindowMediator::_reloadButton);
}

ENGINE_REGISTER_COMPONENT(VictoryWindowMediator)

}  // namespace CodeBase

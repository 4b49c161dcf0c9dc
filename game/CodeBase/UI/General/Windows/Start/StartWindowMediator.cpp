/*
 * Describes the start view's one reference to the engine and reports it at wake-up if unset.
 */
#include "CodeBase/UI/General/Windows/Start/StartWindowMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"

namespace CodeBase {

void StartWindowMediator::Awake() { ReportUnsetReferences(*this); }

void StartWindowMediator::Reflect(engine::TypeBuilder<StartWindowMediator>& type) {
    // The string is the field's reflected name, separate from the C++ identifier.
    type.Field("_playButton", &StartWindowMediator::_playButton);
}

ENGINE_REGISTER_COMPONENT(StartWindowMediator)

}  // namespace CodeBase

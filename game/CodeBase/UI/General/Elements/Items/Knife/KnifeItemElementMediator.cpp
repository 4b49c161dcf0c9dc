/*
 * Reflects the knife bar's image reference under a fixed name and, on awaking, has it reported if
 * it is unset, so a template mistake shows up early.
 */
#include "CodeBase/UI/General/Elements/Items/Knife/KnifeItemElementMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"

namespace CodeBase {

void KnifeItemElementMediator::Awake() { ReportUnsetReferences(*this); }

void KnifeItemElementMediator::Reflect(engine::TypeBuilder<KnifeItemElementMediator>& type) {
    type.Field("_progressBar", &KnifeItemElementMediator::_progressBar);
}

ENGINE_REGISTER_COMPONENT(KnifeItemElementMediator)

}  // namespace CodeBase

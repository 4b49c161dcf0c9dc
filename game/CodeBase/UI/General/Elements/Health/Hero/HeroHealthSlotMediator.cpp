/*
 * Binds the slot's icon reference to its reflected name and has unset references reported when the
 * component awakes.
 */
#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthSlotMediator.h"

#include "CodeBase/Logic/General/Views/ViewReferences.h"
#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"

namespace CodeBase {

void HeroHealthSlotMediator::Awake() { ReportUnsetReferences(*this); }

void HeroHealthSlotMediator::Reflect(engine::TypeBuilder<HeroHealthSlotMediator>& type) {
    // The string is independent of the C++ member's name, so renaming the member alone leaves the
    // reflected name unchanged.
    type.Field("_icon", &HeroHealthSlotMediator::_icon);
}

ENGINE_REGISTER_COMPONENT(HeroHealthSlotMediator)

}  // namespace CodeBase

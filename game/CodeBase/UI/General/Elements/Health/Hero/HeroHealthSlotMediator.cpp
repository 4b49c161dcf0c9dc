#include "CodeBase/UI/General/Elements/Health/Hero/HeroHealthSlotMediator.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"

namespace CodeBase {

void HeroHealthSlotMediator::Reflect(engine::TypeBuilder<HeroHealthSlotMediator>& type) {
    type.Field("_icon", &HeroHealthSlotMediator::_icon);
}

ENGINE_REGISTER_COMPONENT(HeroHealthSlotMediator)

}  // namespace CodeBase

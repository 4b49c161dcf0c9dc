/*
 * Registers a joystick that runs on the base behaviour alone and exposes the inherited fields.
 */
#include "CodeBase/UI/General/Components/Joysticks/Joysticks/FixedJoystick.h"

#include "engine/assets/Reflection.h"

namespace CodeBase {

void FixedJoystick::Reflect(engine::TypeBuilder<FixedJoystick>& type) {
    type.Base<Joystick>();
}

ENGINE_REGISTER_COMPONENT(FixedJoystick)

}  // namespace CodeBase

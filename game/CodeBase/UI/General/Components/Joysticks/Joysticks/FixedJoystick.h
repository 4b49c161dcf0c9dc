#pragma once
// A joystick whose background stays where the template puts it (see Joystick).

#include "CodeBase/UI/General/Components/Joysticks/Base/Joystick.h"

namespace CodeBase {

class FixedJoystick : public Joystick {
public:
    FixedJoystick() = default;
    static void Reflect(engine::TypeBuilder<FixedJoystick>& type);
};

}  // namespace CodeBase

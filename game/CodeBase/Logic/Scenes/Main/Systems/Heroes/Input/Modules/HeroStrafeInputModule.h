#pragma once
// The strafe joystick's input (in the editor also the space key held down), sampled at every fixed
// step by Tick.
//
// IsStrafe: a strafe is requested (the joystick was just released). AimDirection: the joystick's
// deflection. IsAiming: AimDirection is not zero. Until the heads-up window is open every reading
// is false or zero.

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IHUDWindow;

class HeroStrafeInputModule {
public:
    explicit HeroStrafeInputModule(std::shared_ptr<IHUDWindow> hudWindow);

    void Tick();

    engine::ReactiveProperty<bool> IsAiming{false};
    engine::ReactiveProperty<bool> IsStrafe{false};
    engine::ReactiveProperty<engine::Vector2> AimDirection{engine::Vector2::Zero()};

private:
    bool IsMobileStrafe();
    bool IsComputerStrafe();
    engine::Vector2 GetMobileAimDirection();
    engine::Vector2 GetComputerAimDirection();

    std::shared_ptr<IHUDWindow> _hudWindow;
};

}  // namespace CodeBase

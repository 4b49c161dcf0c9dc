#pragma once
// The attack joystick's input (in the editor also the release of mouse button 0), sampled at every
// fixed step by Tick.
//
// IsAttack: an attack is requested (the joystick was just released). CurrentAimDirection: the
// joystick's deflection. IsAiming: CurrentAimDirection is not zero. Until the heads-up window is
// open every reading is false or zero.

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IHUDWindow;

class HeroAttackInputModule {
public:
    explicit HeroAttackInputModule(std::shared_ptr<IHUDWindow> hudWindow);

    void Tick();

    engine::ReactiveProperty<bool> IsAiming{false};
    engine::ReactiveProperty<bool> IsAttack{false};
    engine::ReactiveProperty<engine::Vector2> CurrentAimDirection{engine::Vector2::Zero()};

private:
    bool IsMobileAttack();
    bool IsComputerAttack();
    engine::Vector2 GetMobileAimDirection();
    engine::Vector2 GetComputerAimDirection();

    std::shared_ptr<IHUDWindow> _hudWindow;
};

}  // namespace CodeBase

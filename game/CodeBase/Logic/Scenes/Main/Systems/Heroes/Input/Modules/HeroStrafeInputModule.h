#pragma once
// The strafe joystick's input (in the editor also the space key held down), sampled at every fixed
// step by Tick.
//
// A tap of the space key can begin and end within one frame, and frames can be far shorter than
// the fixed step, so a key press is latched: once per frame, by LatchPress (at the frame's first
// fixed step, or before its update when the frame has none), and then reported by every fixed
// step of the first frame that samples it, as if the key were held there. A press sampled while
// it is still held reads the same as the held key, so no press asks twice.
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
    // Latches this frame's press of the space key (editor only); to be called once per frame
    // before the update phase. Tick calls it as well.
    void LatchPress();

    engine::ReactiveProperty<bool> IsAiming{false};
    engine::ReactiveProperty<bool> IsStrafe{false};
    engine::ReactiveProperty<engine::Vector2> AimDirection{engine::Vector2::Zero()};

private:
    bool IsMobileStrafe();
    bool IsComputerStrafe();
    engine::Vector2 GetMobileAimDirection();
    engine::Vector2 GetComputerAimDirection();

    std::shared_ptr<IHUDWindow> _hudWindow;
    int _latchedFrame = 0;       // the last frame whose key LatchPress has looked at
    bool _pressPending = false;  // a latched press no fixed step has sampled yet
    int _pressFrame = 0;         // the frame whose fixed steps report the sampled press
};

}  // namespace CodeBase

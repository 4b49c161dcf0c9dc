#pragma once
// The attack joystick's input (in the editor also the release of mouse button 0), sampled at every
// fixed step by Tick.
//
// In the editor a release of mouse button 0 asks for an attack too, unless its press went down on
// the move or strafe joystick (where the joysticks test a press: the pointer's position in the
// frame of the press): that release is theirs, so letting go of them does not also swing the
// knife, however short the click (press and release in one frame included, before the joysticks
// have heard of either). A release while the heads-up window is not open (the click on PLAY, say)
// is nobody's. Letting go of the attack joystick with the mouse raises IsAttack in the frame of
// the release, with the joystick's aim still held, and then for the joystick's click-up: one
// unbroken request.
//
// Such a release lasts one frame, and frames can be far shorter than the fixed step, so it is
// latched: once per frame, by LatchRelease (at the frame's first fixed step, or before its update
// when the frame has none), and then reported by every fixed step of the first frame that samples
// it. So every click counts at any frame rate, and releases latched before any fixed step could
// sample them count once.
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
    // Latches this frame's press and release of mouse button 0 (editor only); to be called once
    // per frame before the update phase, where the joysticks hear of them. Tick calls it as well.
    void LatchRelease();

    engine::ReactiveProperty<bool> IsAiming{false};
    engine::ReactiveProperty<bool> IsAttack{false};
    engine::ReactiveProperty<engine::Vector2> CurrentAimDirection{engine::Vector2::Zero()};

private:
    bool IsMobileAttack();
    bool IsComputerAttack();
    engine::Vector2 GetMobileAimDirection();
    engine::Vector2 GetComputerAimDirection();

    std::shared_ptr<IHUDWindow> _hudWindow;
    int _latchedFrame = 0;                // the last frame whose button LatchRelease has looked at
    bool _pressedOnMoveOrStrafe = false;  // the last press went down on the move or strafe joystick
    bool _releasePending = false;         // a latched release no fixed step has sampled yet
    int _releaseFrame = 0;                // the frame whose fixed steps report the sampled release
};

}  // namespace CodeBase

#pragma once
// The hero's input, one module per joystick. The same three module objects are returned for the
// whole life of the system; readers use the modules' public members directly. Values are those of
// the last fixed step.

namespace CodeBase {

class HeroMoveInputModule;
class HeroStrafeInputModule;
class HeroAttackInputModule;

class IHeroInputSystem {
public:
    virtual ~IHeroInputSystem() = default;

    virtual HeroMoveInputModule& MoveInputActions() = 0;
    virtual HeroStrafeInputModule& StrafeInputActions() = 0;
    virtual HeroAttackInputModule& AttackInputActions() = 0;
};

}  // namespace CodeBase

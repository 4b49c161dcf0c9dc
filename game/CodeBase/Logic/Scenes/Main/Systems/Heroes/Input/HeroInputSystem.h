#pragma once
// The hero's input: the move, strafe and attack modules (created in that order, for the system's
// whole life), ticked in that order at every fixed step from construction until Dispose. Readers
// see the values of the last fixed step. An input edge stays readable until a fixed step has
// sampled it: a joystick's click-up lasts until then (JoystickWrapper), and the editor's mouse
// release and space press are latched once per frame, before the frame's update, for the next
// fixed step (HeroAttackInputModule, HeroStrafeInputModule). Dispose ends the ticks and the
// latches; the modules keep their values.

#include <cstdint>
#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Heroes/IHeroInputSystem.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroAttackInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroMoveInputModule.h"
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/Modules/HeroStrafeInputModule.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IHUDWindow;

class HeroInputSystem final : public IHeroInputSystem, public engine::IDisposable {
public:
    ENGINE_INJECT(HeroInputSystem(const std::shared_ptr<IHUDWindow>& hudWindow));

    HeroMoveInputModule& MoveInputActions() override { return _moveInput; }
    HeroStrafeInputModule& StrafeInputActions() override { return _strafeInput; }
    HeroAttackInputModule& AttackInputActions() override { return _attackInput; }
    void Dispose() override;

private:
    void OnFixedUpdate(std::int64_t tick);

    engine::DisposablePtr _disposable;
    engine::DisposablePtr _inputLatch;
    HeroMoveInputModule _moveInput;
    HeroStrafeInputModule _strafeInput;
    HeroAttackInputModule _attackInput;
};

}  // namespace CodeBase

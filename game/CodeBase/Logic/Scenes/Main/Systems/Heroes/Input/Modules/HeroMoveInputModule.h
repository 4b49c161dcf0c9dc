#pragma once
// The move joystick's input (in the editor plus the "Horizontal" and "Vertical" axes), sampled at
// every fixed step by Tick.
//
// IsMove: the last sample was not zero. MoveInput: (x, y, 0) of the last sample that was not zero;
// it keeps that value while the input is zero and is never reset. OnMove is raised with MoveInput
// at each fixed step whose sample is not zero. Until the heads-up window is open every joystick
// reading is zero.

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IHUDWindow;

class HeroMoveInputModule {
public:
    explicit HeroMoveInputModule(std::shared_ptr<IHUDWindow> hudWindow);

    void Tick();

    engine::ReactiveProperty<bool> IsMove{false};
    engine::Event<engine::Vector3>& OnMove() noexcept { return _onMove; }
    engine::Vector3 MoveInput;

private:
    bool TryGetInput(engine::Vector2& input);
    engine::Vector2 GetKeyboardInput();
    engine::Vector2 GetInterfaceInput();

    std::shared_ptr<IHUDWindow> _hudWindow;
    engine::Vector2 _input;
    engine::Event<engine::Vector3> _onMove;
};

}  // namespace CodeBase

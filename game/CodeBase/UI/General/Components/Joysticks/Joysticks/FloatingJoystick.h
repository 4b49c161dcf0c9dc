#pragma once
// A joystick whose background is hidden until a press and appears at the press point (see
// Joystick). The press hit test looks only at the background's and the handle's objects, which
// are inactive while hidden, so a press cannot begin on a hidden background; the game's templates
// use fixed joysticks.

#include "CodeBase/UI/General/Components/Joysticks/Base/Joystick.h"

namespace CodeBase {

class FloatingJoystick final : public Joystick {
public:
    FloatingJoystick() = default;
    static void Reflect(engine::TypeBuilder<FloatingJoystick>& type);

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position, int pointerId) override;

protected:
    void Start() override;
};

}  // namespace CodeBase

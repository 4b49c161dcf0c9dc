#pragma once
// A joystick whose variant is a setting: Fixed keeps the background at the position it had at the
// start step and takes presses on the background or the handle only; Floating and Dynamic hide it
// until a press anywhere on the joystick's own object and place it at the press point, Dynamic
// also letting it follow the finger past moveThreshold (see Joystick, FloatingJoystick and
// DynamicJoystick). SetMode switches at any time; Fixed puts the background back and shows it.

#include "CodeBase/UI/General/Components/Joysticks/Base/Joystick.h"

namespace CodeBase {

enum class JoystickType : int { Fixed = 0, Floating = 1, Dynamic = 2 };

class VariableJoystick final : public Joystick {
public:
    VariableJoystick() = default;
    static void Reflect(engine::TypeBuilder<VariableJoystick>& type);

    float MoveThreshold() const noexcept { return moveThreshold; }
    // Stores the absolute value.
    void SetMoveThreshold(float value);
    void SetMode(JoystickType type);

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position, int pointerId) override;

protected:
    void Start() override;
    bool TakesPressesInArea() const override { return joystickType != JoystickType::Fixed; }
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                     const engine::Ref<engine::Camera>& camera) override;

private:
    float moveThreshold = 1.0f;
    JoystickType joystickType = JoystickType::Fixed;
    engine::Vector2 fixedPosition;
};

}  // namespace CodeBase

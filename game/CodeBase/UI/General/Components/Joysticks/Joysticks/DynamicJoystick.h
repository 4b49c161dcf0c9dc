#pragma once
// A floating joystick whose background follows the finger: when the input's magnitude passes
// moveThreshold (in background radii), the background moves by the excess along the input
// direction (see Joystick; hidden until a press in its area and placed at the press point, like
// FloatingJoystick).

#include "CodeBase/UI/General/Components/Joysticks/Base/Joystick.h"

namespace CodeBase {

class DynamicJoystick final : public Joystick {
public:
    DynamicJoystick() = default;
    static void Reflect(engine::TypeBuilder<DynamicJoystick>& type);

    float MoveThreshold() const noexcept { return moveThreshold; }
    // Stores the absolute value.
    void SetMoveThreshold(float value);

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position, int pointerId) override;

protected:
    void Start() override;
    bool TakesPressesInArea() const override { return true; }
    void HandleInput(float magnitude, engine::Vector2 normalised, engine::Vector2 radius,
                     const engine::Ref<engine::Camera>& camera) override;

private:
    float moveThreshold = 1.0f;
};

}  // namespace CodeBase

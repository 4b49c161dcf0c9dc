#pragma once
// A joystick whose background is hidden until a press and appears centred on the press point (see
// Joystick). A press anywhere on the joystick's own object counts, so that object's rectangle is
// the area where the joystick can be pressed; the release hides the background again.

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
    bool TakesPressesInArea() const override { return true; }
};

}  // namespace CodeBase

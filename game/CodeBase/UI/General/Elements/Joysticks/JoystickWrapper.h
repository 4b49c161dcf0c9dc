#pragma once
// A fixed joystick republished as three reactive values for the rest of the game.
//
// - Input: (Horizontal, Vertical) after each press or drag step, published only when it differs
//   from the value held by the zero test (squared difference at least 9.99999944e-11).
// - IsPressed: true from the press (set before the press is measured, so Input already reflects
//   the press point when readers hear of it) to the release.
// - IsClickUp: true from the release until the second update phase after it, and beyond that
//   until a fixed step has run since the release, so that the readers on the fixed step see
//   every release however short the frames are (at 100 frames per second or fewer the two
//   updates always hold one). Within the release call IsPressed turns false and IsClickUp true;
//   Input keeps the last published direction through the pulse, and becomes (0, 0) just before
//   IsClickUp turns false. A new press within the pulse has its Input zeroed once by the pending
//   pulse and restored by its next changing drag. A joystick destroyed during the pulse ends it
//   there.

#include "CodeBase/UI/General/Components/Joysticks/Joysticks/FixedJoystick.h"
#include "engine/math/Vector2.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class JoystickWrapper final : public FixedJoystick {
public:
    JoystickWrapper() = default;
    static void Reflect(engine::TypeBuilder<JoystickWrapper>& type);

    const engine::IReadOnlyReactiveProperty<engine::Vector2>& Input() const { return _input; }
    const engine::IReadOnlyReactiveProperty<bool>& IsPressed() const { return _isPressed; }
    const engine::IReadOnlyReactiveProperty<bool>& IsClickUp() const { return _isClickUp; }

    void OnPointerDown(engine::Vector2 position) override;
    void OnPointerDrag(engine::Vector2 position) override;
    void OnPointerUp(engine::Vector2 position, int pointerId) override;

private:
    static engine::Task<> ReleaseAsync(engine::Ref<JoystickWrapper> self, engine::Vector2 position,
                                       int pointerId);

    engine::ReactiveProperty<engine::Vector2> _input{engine::Vector2::Zero()};
    engine::ReactiveProperty<bool> _isPressed{false};
    engine::ReactiveProperty<bool> _isClickUp{false};
};

}  // namespace CodeBase

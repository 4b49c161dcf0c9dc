/*
 * Mirrors the base joystick's pointer handling into reactive values. Press and drag publish
 * synchronously, while a release starts a detached coroutine that ends the click pulse some frames
 * later, so a new press can overlap it.
 */
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"

#include <cstdint>

#include "engine/assets/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameAwaitable.h"

namespace CodeBase {

void JoystickWrapper::Reflect(engine::TypeBuilder<JoystickWrapper>& type) {
    type.Base<FixedJoystick>();
}

ENGINE_REGISTER_COMPONENT(JoystickWrapper)

void JoystickWrapper::OnPointerDown(engine::Vector2 position) {
    _isPressed.SetValue(true);
    FixedJoystick::OnPointerDown(position);
}

void JoystickWrapper::OnPointerDrag(engine::Vector2 position) {
    FixedJoystick::OnPointerDrag(position);
    const engine::Vector2 value(Horizontal(), Vertical());
    // The comparison is with the last published value, so slow drift adds up until it passes: a
    // 0.000005 step (squared 2.5e-11) is held back, 0.00002 (4e-10) goes out.
    if ((value - _input.Value()).SqrMagnitude() >= engine::Vector2::kEpsilonSqr) {
        _input.SetValue(value);
    }
}

void JoystickWrapper::OnPointerUp(engine::Vector2 position, int pointerId) {
    ReleaseAsync(this, position, pointerId).Forget();
}

// Static with a Ref because the coroutine can outlive the component; self must be tested again
// after every wait before use.
engine::Task<> JoystickWrapper::ReleaseAsync(engine::Ref<JoystickWrapper> self,
                                             engine::Vector2 position, int pointerId) {
    const std::int64_t fixedStepsAtRelease = engine::Time::FixedStepCount();
    self->FixedJoystick::OnPointerUp(position, pointerId);
    self->_isPressed.SetValue(false);
    self->_isClickUp.SetValue(true);
    co_await engine::Yield();
    if (!self) {
        co_return;
    }
    co_await engine::Yield();
    while (self && engine::Time::FixedStepCount() == fixedStepsAtRelease) {
        co_await engine::Yield();
    }
    if (!self) {
        co_return;
    }
    self->_input.SetValue(engine::Vector2::Zero());
    self->_isClickUp.SetValue(false);
}

}  // namespace CodeBase

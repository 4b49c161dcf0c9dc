/*
 * Holds the references into one spawned heads-up view and hands them out read-only, so the code
 * that fills or drives the window reaches its joysticks, bars and parents through one component.
 * The accessors return the fields themselves by const reference: callers see the current value but
 * cannot assign another. A reference the template left unset stays empty and is still returned, so
 * an accessor gives no promise that its target exists.
 */
#pragma once
// The view component on the root of the template "HUDWindow": the three joysticks and the places
// of the heads-up elements.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
// Forward declarations are enough here because the header only stores and returns Refs to these
// types; a source that calls into one of them must include its header.
class CanvasGroup;
class Image;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace CodeBase {

class JoystickWrapper;

class HUDWindowMediator final : public engine::Component {
public:
    // A static member, so that it may name the private fields when it describes the type to the
    // builder.
    static void Reflect(engine::TypeBuilder<HUDWindowMediator>& type);
    // Logs each reference the template left unset.
    void Awake() override;

    // The move joystick.
    const engine::Ref<JoystickWrapper>& Joystick() const noexcept { return _joystick; }
    // The knife joystick.
    const engine::Ref<JoystickWrapper>& AttackJoystick() const noexcept { return _attackJoystick; }
    const engine::Ref<JoystickWrapper>& StrafeJoystick() const noexcept { return _strafeJoystick; }
    const engine::Ref<engine::Transform>& WavesIndicatorParent() const noexcept {
        return _wavesIndicatorParent;
    }
    const engine::Ref<engine::CanvasGroup>& WavesIndicatorCanvasGroup() const noexcept {
        return _wavesIndicatorCanvasGroup;
    }
    const engine::Ref<engine::CanvasGroup>& BossHealthCanvasGroup() const noexcept {
        return _bossHealthCanvasGroup;
    }
    const engine::Ref<engine::Transform>& HeroHealthDisplayParent() const noexcept {
        return _heroHealthDisplayParent;
    }
    const engine::Ref<engine::Image>& KnifeProgressBar() const noexcept {
        return _knifeProgressBar;
    }
    const engine::Ref<engine::Image>& StrafeProgressBar() const noexcept {
        return _strafeProgressBar;
    }
    // Each boss bar comes as two separate references, the bar and its parent rect; one can be set
    // while the other is empty.
    const engine::Ref<engine::RectTransform>& BossHealthProgressBarParent() const noexcept {
        return _bossHealthProgressBarParent;
    }
    const engine::Ref<engine::RectTransform>& BossHealthProgressBar() const noexcept {
        return _bossHealthProgressBar;
    }
    const engine::Ref<engine::RectTransform>& BossDamageProgressBarParent() const noexcept {
        return _bossDamageProgressBarParent;
    }
    const engine::Ref<engine::RectTransform>& BossDamageProgressBar() const noexcept {
        return _bossDamageProgressBar;
    }

private:
    // No setter exists for these fields, and the accessors above give no write access.
    engine::Ref<JoystickWrapper> _joystick;
    engine::Ref<JoystickWrapper> _attackJoystick;
    engine::Ref<JoystickWrapper> _strafeJoystick;
    engine::Ref<engine::Transform> _wavesIndicatorParent;
    engine::Ref<engine::CanvasGroup> _wavesIndicatorCanvasGroup;
    engine::Ref<engine::CanvasGroup> _bossHealthCanvasGroup;
    engine::Ref<engine::Transform> _heroHealthDisplayParent;
    engine::Ref<engine::Image> _knifeProgressBar;
    engine::Ref<engine::Image> _strafeProgressBar;
    engine::Ref<engine::RectTransform> _bossHealthProgressBarParent;
    engine::Ref<engine::RectTransform> _bossHealthProgressBar;
    engine::Ref<engine::RectTransform> _bossDamageProgressBarParent;
    engine::Ref<engine::RectTransform> _bossDamageProgressBar;
};

}  // namespace CodeBase

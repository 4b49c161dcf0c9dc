#pragma once
// Screen swipes as camera rotation requests, listened to from the moment the fight flag turns
// true until Dispose. A release of the pointer (the click module's OnClickUp) sets IsRotate false.
// A swipe step is ignored when no rotation is in progress and it lies over the user interface,
// when the heads-up window is not open (or its view is gone), or when its move, attack or strafe
// joystick is pressed; otherwise IsRotate turns true and OnRotate is raised with the step's delta.
// Dispose ends the fight subscription and removes both input handlers.

#include <memory>

#include "CodeBase/Logic.Interfaces/Scenes/Main/Systems/Cameras/ICameraInputSystem.h"
#include "engine/core/Event.h"
#include "engine/di/Inject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IHUDWindow;
class IInputFormulas;
class IInputService;
class IMainSceneFightObserver;

class CameraInputSystem final : public ICameraInputSystem, public engine::IDisposable {
public:
    ENGINE_INJECT(CameraInputSystem(std::shared_ptr<IInputService> inputService,
                                    std::shared_ptr<IInputFormulas> inputFormulas,
                                    std::shared_ptr<IMainSceneFightObserver> fightObserver,
                                    std::shared_ptr<IHUDWindow> hudWindow));

    engine::Event<engine::Vector3>& OnRotate() override { return _onRotate; }
    const engine::IReadOnlyReactiveProperty<bool>& IsRotate() const override { return _isRotate; }
    void Dispose() override;

private:
    void OnFightValueChanged(bool isFight);
    void OnClickUp(engine::Vector2 position);
    void OnSwipe(engine::Vector3 position, engine::Vector3 delta);
    bool IsAnyJoystickPressed() const;

    std::shared_ptr<IInputService> _inputService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<IHUDWindow> _hudWindow;
    std::shared_ptr<IInputFormulas> _inputFormulas;
    engine::ReactiveProperty<bool> _isRotate{false};
    engine::Event<engine::Vector3> _onRotate;
    engine::EventToken _onClickUpToken = 0;
    engine::EventToken _onSwipeToken = 0;
};

}  // namespace CodeBase

#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/HeroInputSystem.h"

#include "engine/reactive/Observable.h"

namespace CodeBase {

HeroInputSystem::HeroInputSystem(const std::shared_ptr<IHUDWindow>& hudWindow)
    : _moveInput(hudWindow), _strafeInput(hudWindow), _attackInput(hudWindow) {
    _disposable = engine::Observable::EveryFixedUpdate().Subscribe(
        [this](std::int64_t tick) { OnFixedUpdate(tick); });
    // A zero interval ticks once per frame among the task continuations, before the per-frame
    // stream in which the input service hands the frame's press and release to the joysticks.
    _inputLatch = engine::Observable::Interval(0.0f).Subscribe([this](std::int64_t) {
        _strafeInput.LatchPress();
        _attackInput.LatchRelease();
    });
}

void HeroInputSystem::Dispose() {
    for (engine::DisposablePtr* subscription : {&_disposable, &_inputLatch}) {
        if (*subscription) {
            (*subscription)->Dispose();
            subscription->reset();
        }
    }
}

// The tick number is ignored, as the modules take no argument.
void HeroInputSystem::OnFixedUpdate(std::int64_t) {
    _moveInput.Tick();
    _strafeInput.Tick();
    _attackInput.Tick();
}

}  // namespace CodeBase

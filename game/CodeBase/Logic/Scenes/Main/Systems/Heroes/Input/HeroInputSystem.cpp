/*
 * Drives the hero's three input modules from a single fixed-step subscription, which Dispose
 * releases.
 */
#include "CodeBase/Logic/Scenes/Main/Systems/Heroes/Input/HeroInputSystem.h"

#include "engine/reactive/Observable.h"

namespace CodeBase {

HeroInputSystem::HeroInputSystem(const std::shared_ptr<IHUDWindow>& hudWindow)
    : _moveInput(hudWindow), _strafeInput(hudWindow), _attackInput(hudWindow) {
    _disposable = engine::Observable::EveryFixedUpdate().Subscribe(
        [this](std::int64_t tick) { OnFixedUpdate(tick); });
}

void HeroInputSystem::Dispose() {
    // Dropping the handle after use makes a second Dispose do nothing.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

// The tick number is ignored, as the modules take no argument.
void HeroInputSystem::OnFixedUpdate(std::int64_t) {
    _moveInput.Tick();
    _strafeInput.Tick();
    _attackInput.Tick();
}

}  // namespace CodeBase

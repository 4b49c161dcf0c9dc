/*
 * Links the fight flag to the window service, so the HUD is requested when the fight begins and
 * not when the scene loads.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/HUDWindowPresenter.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneFightObserver.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindow.h"

namespace CodeBase {

HUDWindowPresenter::HUDWindowPresenter(
    std::shared_ptr<IWindowService> windowService,
    std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver)
    : _windowService(std::move(windowService)) {
    _disposable = mainSceneFightObserver->IsFight().Subscribe(
        [this](const bool& value) { OnFightValueChanged(value); });
}

void HUDWindowPresenter::Dispose() {
    // Clearing the handle lets a second Dispose pass without effect.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void HUDWindowPresenter::OnFightValueChanged(bool value) {
    if (value) {
        // The task is not awaited, so the flag's other subscribers do not wait for the window to
        // open.
        _windowService->OpenAsync<HUDWindow>().Forget();
    }
}

}  // namespace CodeBase

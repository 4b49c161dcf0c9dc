/*
 * Links the defeat flag to the window service: a subscription made in the constructor asks for the
 * defeat window when the flag is true.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/DefeatWindowPresenter.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneDefeatObserver.h"
#include "CodeBase/UI/General/Windows/Defeat/DefeatWindow.h"

namespace CodeBase {

DefeatWindowPresenter::DefeatWindowPresenter(
    std::shared_ptr<IWindowService> windowService,
    std::shared_ptr<IMainSceneDefeatObserver> defeatObserver)
    : _windowService(std::move(windowService)) {
    // Subscribed in the body, once _windowService is set, because the callback uses it and may run
    // during the call. The defeat observer itself is not stored.
    _disposable =
        defeatObserver->IsDefeat().Subscribe([this](const bool& value) { OnDefeatChanged(value); });
}

void DefeatWindowPresenter::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void DefeatWindowPresenter::OnDefeatChanged(bool value) {
    if (value) {
        _windowService->OpenAsync<DefeatWindow>().Forget();
    }
}

}  // namespace CodeBase

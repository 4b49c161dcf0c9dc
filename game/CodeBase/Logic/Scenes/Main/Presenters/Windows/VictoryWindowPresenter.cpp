/*
 * Turns the victory flag into a window request: the constructor subscribes, each delivered value
 * passes through OnVictoryChanged, and Dispose cuts the link.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/VictoryWindowPresenter.h"

#include <utility>

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/Logic.Interfaces/Scenes/Main/Observers/IMainSceneVictoryObserver.h"
#include "CodeBase/UI/General/Windows/Victory/VictoryWindow.h"

namespace CodeBase {

VictoryWindowPresenter::VictoryWindowPresenter(
    std::shared_ptr<IWindowService> windowService,
    std::shared_ptr<IMainSceneVictoryObserver> victoryObserver)
    : _windowService(std::move(windowService)) {
    // The window service is stored before this runs, since a value delivered during Subscribe
    // reaches OnVictoryChanged at once.
    _disposable = victoryObserver->IsVictory().Subscribe(
        [this](const bool& value) { OnVictoryChanged(value); });
}

void VictoryWindowPresenter::Dispose() {
    // Resetting the handle makes a repeated Dispose harmless.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void VictoryWindowPresenter::OnVictoryChanged(bool value) {
    if (value) {
        _windowService->OpenAsync<VictoryWindow>().Forget();
    }
}

}  // namespace CodeBase

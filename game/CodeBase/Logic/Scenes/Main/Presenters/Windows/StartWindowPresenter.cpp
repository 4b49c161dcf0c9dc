/*
 * Requests the start window once, from the constructor, and keeps no reference to the service
 * because nothing else happens afterwards.
 */
#include "CodeBase/Logic/Scenes/Main/Presenters/Windows/StartWindowPresenter.h"

#include "CodeBase/Logic.Interfaces/General/Services/Windows/IWindowService.h"
#include "CodeBase/UI/General/Windows/Start/StartWindow.h"

namespace CodeBase {

StartWindowPresenter::StartWindowPresenter(std::shared_ptr<IWindowService> windowService) {
    windowService->OpenAsync<StartWindow>().Forget();
}

}  // namespace CodeBase

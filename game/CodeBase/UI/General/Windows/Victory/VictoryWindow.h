#pragma once
// The victory window: one button that plays again.
//
// OpenAsync spawns the view and adds the reload listener. The first press removes every listener
// of the reload button, so later presses do nothing, and asks the scene service to load "Main"
// after 0.5 s without waiting for it. ShowAsync and HideAsync activate and deactivate the view;
// CloseAsync destroys it and leaves the button's listeners in place. Without a view (never opened,
// or gone with its scene) show, hide and close do nothing.
//
// A view without a VictoryWindowMediator or without its reload button fails the open with an
// InvalidOperationException.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/Victory/IVictoryWindow.h"
#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "engine/di/Inject.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class ISceneService;
class IVictoryWindowFactory;
class VictoryWindowMediator;

class VictoryWindow final : public BaseWindow, public IVictoryWindow {
public:
    ENGINE_INJECT(VictoryWindow(std::shared_ptr<IWindowService> windowService,
                                std::shared_ptr<IVictoryWindowFactory> victoryWindowFactory,
                                std::shared_ptr<ISceneService> sceneService));

    engine::Task<> OpenAsync() override;
    engine::Task<> ShowAsync() override;
    engine::Task<> HideAsync() override;
    engine::Task<> CloseAsync() override;

private:
    void OnReloadButtonClicked();

    std::shared_ptr<IVictoryWindowFactory> _victoryWindowFactory;
    std::shared_ptr<ISceneService> _sceneService;
    engine::Ref<VictoryWindowMediator> _mediator;
};

}  // namespace CodeBase

#pragma once
// The start window: one play button over the freshly spawned level.
//
// OpenAsync spawns the view and adds the play listener. The first press raises OnPlayButtonClick
// when a handler is added at that moment and, raised or not, uses up the window's one event:
// later presses, and handlers added later, never hear a press. ShowAsync and HideAsync activate
// and deactivate the view (an inactive button takes no presses); CloseAsync removes the play
// button's listeners, then destroys the view. Without a view (never opened, or gone with its
// scene) show, hide and close do nothing.
//
// A view without a StartWindowMediator or without its play button fails the open with an
// InvalidOperationException.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/Start/IStartWindow.h"
#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/di/Inject.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

class IStartWindowFactory;
class StartWindowMediator;

class StartWindow final : public BaseWindow, public IStartWindow {
public:
    ENGINE_INJECT(StartWindow(std::shared_ptr<IWindowService> windowService,
                              std::shared_ptr<IStartWindowFactory> startWindowFactory));

    engine::Task<> OpenAsync() override;
    engine::Task<> ShowAsync() override;
    engine::Task<> HideAsync() override;
    engine::Task<> CloseAsync() override;

    engine::Event<>& OnPlayButtonClick() override { return _onPlayButtonClick; }

private:
    void OnPlayButtonClickAction();

    std::shared_ptr<IStartWindowFactory> _startWindowFactory;
    engine::Ref<StartWindowMediator> _mediator;
    bool _isPlayClicked = false;
    engine::Event<> _onPlayButtonClick;
};

}  // namespace CodeBase

#pragma once
// The heads-up window: the joysticks, the wave row, the hero's health slots, the boss bars and the
// charge bars.
//
// OpenAsync waits for the factory's build, then sets References and, in the same step, IsOpened
// to true; nothing sets it back. While the build waits, IsOpened is false and References empty; a
// failed or cancelled build leaves them so. ShowAsync and HideAsync activate and deactivate the
// view; hiding keeps IsOpened true and the references (the joysticks stay subscribed, but no press
// can begin on inactive UI). CloseAsync destroys the view. Without a view they do nothing.
//
// Dispose (when the scene's container ends) disposes IsOpened first; then, only while the view
// still exists, the elements present, in the order waves, boss display, hero slots, knife bar,
// strafe bar. With the view already gone its elements are left to end with their observers.

#include <memory>

#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

class IHUDWindowFactory;

class HUDWindow final : public BaseWindow, public IHUDWindow, public engine::IDisposable {
public:
    ENGINE_INJECT(HUDWindow(std::shared_ptr<IWindowService> windowService,
                            std::shared_ptr<IHUDWindowFactory> hudWindowFactory));

    engine::Task<> OpenAsync() override;
    engine::Task<> ShowAsync() override;
    engine::Task<> HideAsync() override;
    engine::Task<> CloseAsync() override;

    HUDWindowReferences References() const override { return _references; }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpened() const override { return _isOpened; }
    void Dispose() override;

private:
    std::shared_ptr<IHUDWindowFactory> _hudWindowFactory;
    engine::ReactiveProperty<bool> _isOpened{false};
    HUDWindowReferences _references;
};

}  // namespace CodeBase

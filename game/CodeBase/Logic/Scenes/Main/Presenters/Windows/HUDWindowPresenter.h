#pragma once
// Opens the HUDWindow (through the window service, task dropped) when IsFight turns true; the value
// delivered at subscription (false at scene start) and false values do nothing. Dispose ends the
// subscription.

#include <memory>

#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IWindowService;
class IMainSceneFightObserver;

class HUDWindowPresenter final : public engine::IDisposable {
public:
    ENGINE_INJECT(
        HUDWindowPresenter(std::shared_ptr<IWindowService> windowService,
                           std::shared_ptr<IMainSceneFightObserver> mainSceneFightObserver));

    void Dispose() override;

private:
    void OnFightValueChanged(bool value);

    std::shared_ptr<IWindowService> _windowService;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

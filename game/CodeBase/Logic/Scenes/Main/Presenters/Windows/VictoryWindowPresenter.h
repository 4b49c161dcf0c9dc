#pragma once
// Opens the VictoryWindow (through the window service, task dropped) when IsVictory turns true; the
// value delivered at subscription (false at scene start) and false values do nothing. Dispose ends
// the subscription.

#include <memory>

#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IWindowService;
class IMainSceneVictoryObserver;

class VictoryWindowPresenter final : public engine::IDisposable {
public:
    ENGINE_INJECT(
        VictoryWindowPresenter(std::shared_ptr<IWindowService> windowService,
                               std::shared_ptr<IMainSceneVictoryObserver> victoryObserver));

    void Dispose() override;

private:
    void OnVictoryChanged(bool value);

    std::shared_ptr<IWindowService> _windowService;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

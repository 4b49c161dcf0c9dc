#pragma once
// Opens the DefeatWindow (through the window service, task dropped) when IsDefeat turns true; the
// value delivered at subscription (false at scene start) and false values do nothing. Dispose ends
// the subscription.

#include <memory>

#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class IWindowService;
class IMainSceneDefeatObserver;

class DefeatWindowPresenter final : public engine::IDisposable {
public:
    ENGINE_INJECT(DefeatWindowPresenter(std::shared_ptr<IWindowService> windowService,
                                        std::shared_ptr<IMainSceneDefeatObserver> defeatObserver));

    void Dispose() override;

private:
    void OnDefeatChanged(bool value);

    std::shared_ptr<IWindowService> _windowService;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

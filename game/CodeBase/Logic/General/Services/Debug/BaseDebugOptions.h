#pragma once
// The base of debug option panels: registers itself with the debug service while the scene is
// ready. No panel derives from it in the game.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Observers/Ready/ISceneReadyObserver.h"
#include "CodeBase/Logic.Interfaces/General/Services/Debug/IDebugService.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class BaseDebugOptions : public engine::IDisposable {
public:
    void Dispose() override;

protected:
    BaseDebugOptions(std::shared_ptr<IDebugService> debugService, std::shared_ptr<ISceneReadyObserver> sceneReady);

private:
    void OnSceneReady(bool isReady);

    std::shared_ptr<IDebugService> _debugService;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

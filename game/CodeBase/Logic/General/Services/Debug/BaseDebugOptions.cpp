/*
 * Listens to the scene-ready flag, registers this panel with the debug service when the flag
 * arrives as true, and takes it out again in Dispose.
 */
#include "CodeBase/Logic/General/Services/Debug/BaseDebugOptions.h"

namespace CodeBase {

BaseDebugOptions::BaseDebugOptions(std::shared_ptr<IDebugService> debugService,
                                   std::shared_ptr<ISceneReadyObserver> sceneReady)
    : _debugService(std::move(debugService)) {
    _disposable = sceneReady->IsReady().Subscribe([this](bool isReady) { OnSceneReady(isReady); });
}

void BaseDebugOptions::OnSceneReady(bool isReady) {
    if (isReady) {
        _debugService->RegisterOptionContainer(this);
    }
}

void BaseDebugOptions::Dispose() {
    // The subscription captures this, so it ends first; otherwise a later true could register the
    // panel again.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _debugService->UnregisterOptionContainer(this);
}

}  // namespace CodeBase

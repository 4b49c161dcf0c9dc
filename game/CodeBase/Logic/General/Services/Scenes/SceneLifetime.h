#pragma once
// The run of the scene whose container holds it. Made with the scene's container; its token is
// cancelled when the scene service's loading flag turns true (the load that ends this scene has
// begun and the entity world has just been replaced) or, for a switch made without the scene
// service, when the container disposes it. A lifetime made while a load is under way is cancelled
// at once. Nothing restarts it.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Services/Scenes/ISceneLifetime.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace CodeBase {

class ISceneService;

class SceneLifetime final : public ISceneLifetime, public engine::IDisposable {
public:
    ENGINE_INJECT(SceneLifetime(std::shared_ptr<ISceneService> sceneService));

    engine::CancellationToken Token() const override { return _cancellationTokenSource.Token(); }
    void Dispose() override;

private:
    void OnSceneLoading(bool isLoading);

    engine::CancellationTokenSource _cancellationTokenSource;
    engine::DisposablePtr _disposable;
};

}  // namespace CodeBase

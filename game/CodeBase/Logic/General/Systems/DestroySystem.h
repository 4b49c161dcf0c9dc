#pragma once
// Removes every actor marked with DeathEvent one second of game time later: its scene object is
// destroyed (with its children, at the end of that frame) and its entity deleted at once.
//
// The actor is marked with DestroyProcess in the frame its removal is scheduled, so it is
// scheduled once. A removal whose entity no longer lives in the current world when its time comes
// (deleted by other means, or the world replaced by a scene load) does nothing; entity handles
// never unpack in a newer world. Dispose (and destruction) cancels every pending removal, which
// then ends without touching anything.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IEcsService;
struct DestroyProcess;
struct SceneObjectComponent;

class DestroySystem final : public engine::IDisposable {
public:
    static constexpr float DestroyDelay = 1.0f;

    ENGINE_INJECT(DestroySystem(std::shared_ptr<IEcsService> ecsService));
    ~DestroySystem() override;

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    engine::Task<> DestroyAsync(int entity, float delay);

    std::shared_ptr<IEcsService> _ecsService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _deathEventFilter;
    std::shared_ptr<engine::Pool<SceneObjectComponent>> _sceneObjectPool;
    std::shared_ptr<engine::Pool<DestroyProcess>> _destroyProcessPool;
    engine::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace CodeBase

#pragma once
// The hit flash: for Duration seconds every material slot of an actor's mesh renderers shows the
// flash material (catalogue key "DamageVisualizationMaterial"), then the actor's own shared
// materials come back.
//
// At most one flash starts per frame across the world: the first request in filter order whose
// actor has no flash running. Requests of actors still flashing wait on their entity, so hits
// during a flash give one more flash, from the frame after it ends. A flash runs from the frame it
// starts until the first frame in which its summed delta time reaches Duration; the restore
// happens in that frame.
//
// The flash material is loaded when the system is built. Until it is there no flash starts, and
// requests wait for a later frame. Dispose neither stops the load nor ends a running flash.

#include <cstdint>
#include <memory>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace CodeBase {

class IAddressableService;
class IEcsService;
struct DamageVisualizationEvent;
struct DamageVisualizationProcess;
struct MeshRendererComponent;

class DamageVisualizationSystem final : public engine::IDisposable {
public:
    static constexpr float Duration = 0.15f;

    ENGINE_INJECT(
        DamageVisualizationSystem(std::shared_ptr<IEcsService> ecsService,
                                  std::shared_ptr<IAddressableService> addressableService));
    ~DamageVisualizationSystem() override;

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    // Runs on after construction; `alive` is cancelled when the system goes.
    engine::Task<> PrepareResourcesAsync(engine::CancellationToken alive);
    bool TryEventHook(int& outputEntity);
    void LaunchProcess(int entity);
    void VisualizationProcess();

    std::shared_ptr<IAddressableService> _addressableService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _damageVisualizationEventFilter;
    std::shared_ptr<engine::Filter> _damageVisualizationProcessFilter;
    std::shared_ptr<engine::Pool<DamageVisualizationEvent>> _damageVisualizationEventPool;
    std::shared_ptr<engine::Pool<MeshRendererComponent>> _meshRendererComponentPool;
    std::shared_ptr<engine::Pool<DamageVisualizationProcess>> _damageVisualizationProcessPool;
    engine::Ref<engine::Material> _damageVisualizationMaterial;
    engine::CancellationTokenSource _lifetime;
};

}  // namespace CodeBase

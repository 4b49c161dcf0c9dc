/*
 * Swaps an actor's materials for a flash material and puts them back after a short time. A request
 * event becomes a process component that carries the timer and the saved materials, so the state
 * of a flash lives on the entity and not in the system. Each frame OnUpdate takes at most one
 * request through TryEventHook and LaunchProcess, then VisualizationProcess advances the running
 * flashes. The material arrives from a coroutine started in the constructor.
 */
#include "CodeBase/Logic/General/Systems/DamageVisualizationSystem.h"

#include <utility>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/DamageVisualizationEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Processes/DamageVisualizationProcess.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/MeshRendererComponent.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"
#include "engine/render/MeshRenderer.h"

namespace CodeBase {

DamageVisualizationSystem::DamageVisualizationSystem(
    std::shared_ptr<IEcsService> ecsService,
    std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)),
      _damageVisualizationEventFilter(
          ecsService->GetFilter<DamageVisualizationEvent>().Inc<MeshRendererComponent>().End(512)),
      _damageVisualizationProcessFilter(
          ecsService->GetFilter<DamageVisualizationProcess>().Inc<MeshRendererComponent>().End(
              512)),
      _damageVisualizationEventPool(ecsService->GetPool<DamageVisualizationEvent>()),
      _meshRendererComponentPool(ecsService->GetPool<MeshRendererComponent>()),
      _damageVisualizationProcessPool(ecsService->GetPool<DamageVisualizationProcess>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
    // The constructor does not wait for the load; OnUpdate copes with the material being absent.
    PrepareResourcesAsync(_lifetime.Token()).Forget();
}

DamageVisualizationSystem::~DamageVisualizationSystem() {
    // Tells a load still in flight that the members it would write to are going away.
    _lifetime.Cancel();
}

void DamageVisualizationSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

engine::Task<> DamageVisualizationSystem::PrepareResourcesAsync(engine::CancellationToken alive) {
    std::shared_ptr<engine::Material> material =
        co_await _addressableService->LoadAsync<engine::Material>(
            AddressableConstants::DamageVisualizationMaterial);
    // Checked before any member is touched. The token is a parameter held by the coroutine itself,
    // so it can be read even when the system no longer exists.
    if (alive.IsCancellationRequested()) {
        co_return;  // the system is gone
    }
    _damageVisualizationMaterial = material.get();
}

void DamageVisualizationSystem::OnUpdate(std::int64_t) {
    int entity = -1;
    // The material is tested first because TryEventHook deletes the event it returns; in the other
    // order, requests made during the load would be lost.
    if (_damageVisualizationMaterial && TryEventHook(entity)) {
        LaunchProcess(entity);
    }
    // Runs after the launch, so a new flash is charged with the current frame's delta. With frames
    // of 0.06 s, Time reads 0.06, 0.12, 0.18 and the materials return in the third frame, counting
    // the starting one.
    VisualizationProcess();
}

bool DamageVisualizationSystem::TryEventHook(int& outputEntity) {
    for (int entity : *_damageVisualizationEventFilter) {
        // Starting a second flash now would save the flash material as the actor's own, and the
        // real materials could not be restored.
        if (_damageVisualizationProcessPool->Has(entity)) {
            continue;
        }
        _damageVisualizationEventPool->Del(entity);
        outputEntity = entity;
        return true;
    }
    outputEntity = -1;
    return false;
}

void DamageVisualizationSystem::LaunchProcess(int entity) {
    const std::vector<engine::Ref<engine::MeshRenderer>>& renderers =
        _meshRendererComponentPool->Get(entity).MeshRenderers;
    DamageVisualizationProcess::CachedMaterials cached;
    cached.reserve(renderers.size());
    for (const engine::Ref<engine::MeshRenderer>& renderer : renderers) {
        if (!renderer) {
            continue;  // destroyed since assembly: nothing to show or restore
        }
        const std::vector<engine::Ref<engine::Material>>& own = renderer->SharedMaterials();
        // The own list is saved before the swap, and its size sets how many slots to fill: three
        // materials give three flash entries.
        cached.emplace_back(renderer, own);
        renderer->SetSharedMaterials(
            std::vector<engine::Ref<engine::Material>>(own.size(), _damageVisualizationMaterial));
    }
    DamageVisualizationProcess& process = _damageVisualizationProcessPool->Add(entity);
    process.Duration = Duration;
    process.CachedSharedMaterials = std::move(cached);
    process.Time = 0.0f;
}

void DamageVisualizationSystem::VisualizationProcess() {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_damageVisualizationProcessFilter) {
        DamageVisualizationProcess& process = _damageVisualizationProcessPool->Get(entity);
        process.Time += deltaTime;
        if (process.Time < process.Duration) {
            continue;
        }
        for (auto& [renderer, materials] : process.CachedSharedMaterials) {
            // A renderer can be destroyed while its flash runs; the others are still restored.
            if (renderer) {
                // The saved list can be moved out because the process holding it is deleted right
                // after the loop.
                renderer->SetSharedMaterials(std::move(materials));
            }
        }
        _damageVisualizationProcessPool->Del(entity);
    }
}

}  // namespace CodeBase

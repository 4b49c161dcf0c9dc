/*
 * Keeps the indicators in two parallel vectors, _entitiesCache and _elementsCache, where one index
 * stands for one entity. OnUpdate starts UpdateAsync without waiting for it, so several runs can
 * be suspended in SpawnIndicatorAsync while sharing these vectors. Each run first spawns what is
 * missing, then refreshes every entry that has an element. Overlapping runs work because both
 * vectors get their entry before the wait begins.
 */
#include "CodeBase/Logic/General/Systems/StaminaDisplaySystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Points/StaminaPivotPoint.h"
#include "CodeBase/Data/Static/Constants/AddressableConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/Assets/IAddressableService.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/UI/General/Elements/Stamina/StaminaElement.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/reactive/Observable.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

StaminaDisplaySystem::StaminaDisplaySystem(std::shared_ptr<IEcsService> ecsService,
                                           std::shared_ptr<IAddressableService> addressableService)
    : _addressableService(std::move(addressableService)),
      _staminaFilter(
          ecsService->GetFilter<KnifeItemParameters>().Inc<StaminaPivotPoint>().End(512)),
      _staminaParametersPool(ecsService->GetPool<KnifeItemParameters>()),
      _staminaPivotPointPool(ecsService->GetPool<StaminaPivotPoint>()) {
    if (engine::Camera* camera = engine::Camera::Main()) {
        _camera = camera->GetTransform();
    }
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void StaminaDisplaySystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void StaminaDisplaySystem::OnUpdate(std::int64_t) {
    UpdateAsync().Forget();
}

engine::Task<> StaminaDisplaySystem::UpdateAsync() {
    // Keeps the system alive while this coroutine is suspended, as nobody holds its task.
    // shared_from_this needs an owning shared_ptr, so this method must not be called from the
    // constructor.
    const std::shared_ptr<StaminaDisplaySystem> self = shared_from_this();

    // A copy: the walk may wait for spawns over several frames.
    std::vector<int> entities;
    entities.reserve(static_cast<std::size_t>(_staminaFilter->GetEntitiesCount()));
    for (int entity : *_staminaFilter) {
        entities.push_back(entity);
    }
    for (int entity : entities) {
        // Tested for each entity at its turn, because the wait for an earlier one may have lasted
        // frames in which this one lost a component or was listed by another run.
        if (!_staminaParametersPool->Has(entity) || !_staminaPivotPointPool->Has(entity) ||
            IsListed(entity)) {
            continue;
        }
        // Copied out of the pool, so that nothing refers into the component during the wait.
        const engine::Ref<engine::Transform> parent = _staminaPivotPointPool->Get(entity).Point;
        // Both pushes belong together and before the co_await: they keep the indices aligned and
        // make IsListed true for runs that start during the wait.
        _entitiesCache.push_back(entity);
        _elementsCache.emplace_back();
        const engine::Ref<StaminaElement> element = co_await SpawnIndicatorAsync(parent);
        // Searched for after the wait, because a push_back by another run can invalidate an
        // iterator or reference taken earlier. The search succeeds, since entries are not erased.
        const auto listed = std::find(_entitiesCache.begin(), _entitiesCache.end(), entity);
        _elementsCache[static_cast<std::size_t>(listed - _entitiesCache.begin())] = element;
    }

    // Covers the entries listed by other runs too. The loop has no co_await, so the run is not
    // suspended between reading an element and using it.
    for (std::size_t index = 0; index < _entitiesCache.size(); ++index) {
        StaminaElement* element = _elementsCache[index].Get();
        const int entity = _entitiesCache[index];
        // Only the knife charges are tested: an entity that has lost just its StaminaPivotPoint
        // still gets its indicator updated.
        if (element == nullptr || !_staminaParametersPool->Has(entity)) {
            continue;
        }
        element->SetValue(_staminaParametersPool->Get(entity).CurrentCharges);
        RotateToCamera(*element->GetTransform());
    }
}

// A null result means that the pivot is gone, while a missing template or component throws, and
// the exception passes through UpdateAsync and ends that run.
engine::Task<engine::Ref<StaminaElement>> StaminaDisplaySystem::SpawnIndicatorAsync(
    engine::Ref<engine::Transform> parent) {
    const std::shared_ptr<engine::SceneObject> prefab =
        co_await _addressableService->LoadAsync<engine::SceneObject>(
            AddressableConstants::StaminaElement);
    if (!prefab) {
        throw engine::InvalidOperationException(std::string("No object template under the key \"") +
                                                AddressableConstants::StaminaElement + "\"");
    }
    // Tested after the load, during which the pivot may have been destroyed.
    if (!parent) {
        co_return nullptr;
    }
    engine::SceneObject* instance = engine::Object::Instantiate(*prefab, parent.Get());
    auto* element = instance->GetComponent<StaminaElement>();
    if (element == nullptr) {
        // The instance already hangs under the pivot, so it is destroyed before the throw;
        // otherwise it would stay in the scene with no entry pointing to it.
        engine::Object::Destroy(instance);
        throw engine::InvalidOperationException(std::string("The template \"") +
                                                AddressableConstants::StaminaElement +
                                                "\" has no StaminaElement on its root");
    }
    co_return engine::Ref<StaminaElement>(element);
}

void StaminaDisplaySystem::RotateToCamera(engine::Transform& transform) const {
    if (!_camera) {
        return;
    }
    // LookRotation takes the direction of the forward axis: a camera at z = -10 and an indicator
    // at z = 0 give (0, 0, 10), from the camera toward the indicator.
    transform.SetRotation(engine::Quaternion::LookRotation(
        transform.Position() - _camera->Position(), engine::Vector3::Up()));
}

// Also true for an entity whose element is still loading or failed to load, so a failed spawn is
// not tried again.
bool StaminaDisplaySystem::IsListed(int entity) const {
    return std::find(_entitiesCache.begin(), _entitiesCache.end(), entity) != _entitiesCache.end();
}

}  // namespace CodeBase

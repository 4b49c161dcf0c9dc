#pragma once
// Hangs a world-space stamina indicator (the "Stamina" template's StaminaElement) under the
// StaminaPivotPoint of every entity that has knife charges and a pivot, and every frame shows the
// entity's current charges on it and turns it so that its forward axis points away from the
// camera that was the main one at construction (none: indicators are not turned).
//
// Each frame starts a run that nobody awaits. A run walks the entities the filter held when it
// began: an entity without an indicator is listed at once with an empty element, so no later run
// spawns a second one, and the run waits for its indicator before it goes on; an entity deleted
// or changed meanwhile is passed over. Then every listed entity whose indicator exists gets
// SetValue and the turn; an indicator still loading, destroyed, or whose entity has lost its knife
// charges is skipped. Entries are never removed. A pivot destroyed before its indicator is made
// gets none. A failed template load ends that run with its error, and the entry stays empty.
// Dispose ends the runs of later frames; runs under way finish, and indicators stay in the scene.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/Inject.h"
#include "engine/ecs/Filter.h"
#include "engine/ecs/Pool.h"
#include "engine/reactive/Disposable.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class Transform;
}

namespace CodeBase {

class IAddressableService;
class IEcsService;
class StaminaElement;
struct KnifeItemParameters;
struct StaminaPivotPoint;

class StaminaDisplaySystem final : public engine::IDisposable,
                                   public std::enable_shared_from_this<StaminaDisplaySystem> {
public:
    ENGINE_INJECT(StaminaDisplaySystem(std::shared_ptr<IEcsService> ecsService,
                                       std::shared_ptr<IAddressableService> addressableService));

    void Dispose() override;

private:
    void OnUpdate(std::int64_t frame);
    engine::Task<> UpdateAsync();
    engine::Task<engine::Ref<StaminaElement>> SpawnIndicatorAsync(
        engine::Ref<engine::Transform> parent);
    void RotateToCamera(engine::Transform& transform) const;
    bool IsListed(int entity) const;

    std::shared_ptr<IAddressableService> _addressableService;
    engine::DisposablePtr _disposable;
    std::shared_ptr<engine::Filter> _staminaFilter;
    std::shared_ptr<engine::Pool<KnifeItemParameters>> _staminaParametersPool;
    std::shared_ptr<engine::Pool<StaminaPivotPoint>> _staminaPivotPointPool;
    engine::Ref<engine::Transform> _camera;
    std::vector<int> _entitiesCache;
    std::vector<engine::Ref<StaminaElement>> _elementsCache;
};

}  // namespace CodeBase

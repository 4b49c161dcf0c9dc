/*
 * Runs two passes per tick over separate filters: the first refills strafe charges, the second
 * advances the strafes in progress. Both use the delta time read at the start and the same
 * parameters pool, from which the second pass takes only Distance and Duration. The StrafeEvent
 * carries a strafe's state, its Velocity and Time, from one tick to the next, and deleting it ends
 * the strafe.
 */
#include "CodeBase/Logic/General/Systems/Movements/StrafeSystem.h"

#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Transform.h"

namespace CodeBase {

StrafeSystem::StrafeSystem(std::shared_ptr<IEcsService> ecsService)
    : _strafeFilter(ecsService->GetFilter<StrafeItemParameters>().End(512)),
      _strafeEventFilter(ecsService->GetFilter<StrafeEvent>()
                             .Inc<TransformComponent>()
                             .Inc<NavigationAgentComponent>()
                             .End(512)),
      _strafeParametersPool(ecsService->GetPool<StrafeItemParameters>()),
      _strafeEventPool(ecsService->GetPool<StrafeEvent>()),
      _transformPool(ecsService->GetPool<TransformComponent>()),
      _navigationAgentPool(ecsService->GetPool<NavigationAgentComponent>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void StrafeSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void StrafeSystem::OnUpdate(std::int64_t) {
    const float deltaTime = engine::Time::DeltaTime();
    for (int entity : *_strafeFilter) {
        StrafeItemParameters& strafe = _strafeParametersPool->Get(entity);
        if (strafe.Charges >= strafe.MaxCharges) {
            continue;
        }
        strafe.Time += deltaTime;
        // With RecoveryTime 2 and Time at 1.99, a frame of 0.05 s returns one charge and drops the
        // surplus 0.04 s, so a frame never returns more than one.
        if (strafe.Time >= strafe.RecoveryTime) {
            strafe.Charges += 1;
            strafe.Time = 0.0f;
        }
    }

    for (int entity : *_strafeEventFilter) {
        // The event filter does not require StrafeItemParameters, so the pool has to be asked
        // before Get. Without the deletion the event would be met again in every tick.
        if (!_strafeParametersPool->Has(entity)) {
            _strafeEventPool->Del(entity);
            continue;
        }
        const StrafeItemParameters& parameters = _strafeParametersPool->Get(entity);
        StrafeEvent& strafe = _strafeEventPool->Get(entity);
        const engine::Ref<engine::Transform>& transform = _transformPool->Get(entity).Transform();
        const engine::Ref<engine::NavigationAgent>& agent =
            _navigationAgentPool->Get(entity).NavigationAgent();
        if (transform && agent) {
            // From StartPosition (0, 0, 0) with Direction (1, 0, 0) and Distance 4 the target is
            // (4, 0, 0). The length of Direction scales the distance, so a unit vector is needed
            // for Distance to hold as it stands.
            const engine::Vector3 target =
                strafe.StartPosition + strafe.Direction * parameters.Distance;
            // The smoothing continues from the Velocity kept in the event, so the same event has
            // to last through the whole strafe for the motion to stay continuous.
            agent->SetNextPosition(engine::Vector3::SmoothDamp(
                transform->Position(), target, strafe.Velocity, parameters.Duration,
                engine::Mathf::Infinity(), deltaTime));
        }
        strafe.Time += deltaTime;
        // Tested after the step: with Duration 0.25 and frames of 0.1 s, Time goes 0.1, 0.2, 0.3,
        // so three steps are applied and the third frame deletes the event.
        if (parameters.Duration <= strafe.Time) {
            _strafeEventPool->Del(entity);
        }
    }
}

}  // namespace CodeBase

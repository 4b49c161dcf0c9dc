/*
 * Derives the speed of each entity with MovementSpeedParameters afresh in every tick, using the
 * slow component, if there is one, as a divisor. The effect is only read here:
 * SlowMovementEffectSystem counts it down and deletes it, and the next tick of this system then
 * restores the default speed.
 */
#include "CodeBase/Logic/General/Systems/Movements/MovementSpeedSystem.h"

#include "CodeBase/Data/Runtime/ECS/Components/Effects/SlowMovementEffect.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "engine/reactive/Observable.h"

namespace CodeBase {

MovementSpeedSystem::MovementSpeedSystem(std::shared_ptr<IEcsService> ecsService)
    : _movementSpeedParametersFilter(ecsService->GetFilter<MovementSpeedParameters>().End(512)),
      _movementSpeedParametersPool(ecsService->GetPool<MovementSpeedParameters>()),
      _slowMovementEffectPool(ecsService->GetPool<SlowMovementEffect>()) {
    _disposable = engine::Observable::EveryUpdate().Subscribe(
        [this](std::int64_t frame) { OnUpdate(frame); });
}

void MovementSpeedSystem::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void MovementSpeedSystem::OnUpdate(std::int64_t) {
    for (int entity : *_movementSpeedParametersFilter) {
        MovementSpeedParameters& parameters = _movementSpeedParametersPool->Get(entity);
        // Starting from DefaultSpeed keeps the division from compounding: 6 with Intensity 2 gives
        // 3 in every frame, not 3, 1.5, 0.75.
        float speed = parameters.DefaultSpeed;
        if (_slowMovementEffectPool->Has(entity)) {
            // An Intensity above 1 slows the entity, 1 changes nothing, and a value between 0 and
            // 1 speeds it up.
            speed /= _slowMovementEffectPool->Get(entity).Intensity;
        }
        parameters.CurrentSpeed = speed;
    }
}

}  // namespace CodeBase

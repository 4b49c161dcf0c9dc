/*
 * Gives an entity its movement speed record, built from one default speed.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/MovementSpeedParametersProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/MovementSpeedParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

MovementSpeedParametersProvider::MovementSpeedParametersProvider(
    std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

// The include of the component's header is needed here, since the assignment builds the full
// record and writes it through Add's reference.
void MovementSpeedParametersProvider::Provide(int entity, float defaultSpeed) {
    _ecsService->GetPool<MovementSpeedParameters>()->Add(entity) =
        MovementSpeedParameters(defaultSpeed);
}

}  // namespace CodeBase

#pragma once

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IMovementSpeedParametersProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;

// Asks the entity world for the pool at every call, so it always adds to the current world.
class MovementSpeedParametersProvider final : public IMovementSpeedParametersProvider {
public:
    ENGINE_INJECT(MovementSpeedParametersProvider(std::shared_ptr<IEcsService> ecsService));

    void Provide(int entity, float defaultSpeed) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase

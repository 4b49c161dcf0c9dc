#pragma once
// Adds HealthParameters through the current world's pool, asked for at each call like the other
// component providers: the world is replaced when a scene load begins, while the scene's
// container, and this provider with it, still lives, so a pool kept from construction could be a
// replaced world's.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IHealthParametersProvider.h"
#include "engine/di/Inject.h"

namespace CodeBase {

class IEcsService;

class HealthParametersProvider final : public IHealthParametersProvider {
public:
    ENGINE_INJECT(HealthParametersProvider(std::shared_ptr<IEcsService> ecsService));

    void Provide(int entity, int defaultHealth) override;

private:
    std::shared_ptr<IEcsService> _ecsService;
};

}  // namespace CodeBase

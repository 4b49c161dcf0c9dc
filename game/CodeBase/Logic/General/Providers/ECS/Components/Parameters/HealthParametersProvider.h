#pragma once
// Takes the HealthParameters pool once, at construction: the main scene's container makes it after
// the scene's entity world was built, and the world is not replaced before that container ends.

#include <memory>

#include "CodeBase/Logic.Interfaces/General/Providers/ECS/Components/Parameters/IHealthParametersProvider.h"
#include "engine/di/Inject.h"
#include "engine/ecs/Pool.h"

namespace CodeBase {

class IEcsService;
struct HealthParameters;

class HealthParametersProvider final : public IHealthParametersProvider {
public:
    ENGINE_INJECT(HealthParametersProvider(std::shared_ptr<IEcsService> ecsService));

    void Provide(int entity, int defaultHealth) override;

private:
    std::shared_ptr<engine::Pool<HealthParameters>> _healthParametersPool;
};

}  // namespace CodeBase

#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/HealthParametersProvider.h"

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

HealthParametersProvider::HealthParametersProvider(std::shared_ptr<IEcsService> ecsService)
    : _healthParametersPool(ecsService->GetPool<HealthParameters>()) {}

void HealthParametersProvider::Provide(int entity, int defaultHealth) {
    _healthParametersPool->Add(entity) = HealthParameters(defaultHealth);
}

}  // namespace CodeBase

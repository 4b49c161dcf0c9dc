/*
 * Gives an entity its health record, built from a single starting number.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Parameters/HealthParametersProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

HealthParametersProvider::HealthParametersProvider(std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

// Add returns a reference to the new record, and the assignment overwrites that record in place.
void HealthParametersProvider::Provide(int entity, int defaultHealth) {
    _ecsService->GetPool<HealthParameters>()->Add(entity) = HealthParameters(defaultHealth);
}

}  // namespace CodeBase

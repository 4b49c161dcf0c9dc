/*
 * Links an entity to the navigation agent that belongs to its view object.
 */
#include "CodeBase/Logic/General/Providers/ECS/Components/Views/NavigationAgentComponentProvider.h"

#include <utility>

#include "CodeBase/Data/Runtime/ECS/Components/Views/NavigationAgentComponent.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"

namespace CodeBase {

NavigationAgentComponentProvider::NavigationAgentComponentProvider(
    std::shared_ptr<IEcsService> ecsService)
    : _ecsService(std::move(ecsService)) {}

// The agent is neither tested nor used here; its reference only goes into the record that Add has
// just made.
void NavigationAgentComponentProvider::Provide(
    int entity, const engine::Ref<engine::NavigationAgent>& navigationAgent) {
    _ecsService->GetPool<NavigationAgentComponent>()->Add(entity) =
        NavigationAgentComponent(navigationAgent);
}

}  // namespace CodeBase

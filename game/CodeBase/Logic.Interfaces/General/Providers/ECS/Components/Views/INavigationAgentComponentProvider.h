#pragma once

#include "engine/scene/Ref.h"

namespace engine {
class NavigationAgent;
}

namespace CodeBase {

class INavigationAgentComponentProvider {
public:
    virtual ~INavigationAgentComponentProvider() = default;

    // Adds a NavigationAgentComponent holding `navigationAgent` (an empty reference is kept as it
    // is).
    virtual void Provide(int entity,
                         const engine::Ref<engine::NavigationAgent>& navigationAgent) = 0;
};

}  // namespace CodeBase

#pragma once

#include <utility>
#include "engine/scene/Ref.h"
#include "engine/nav/NavigationAgent.h"

namespace CodeBase {

// An actor's navigation agent; all actor motion goes through its next position.
struct NavigationAgentComponent {
    NavigationAgentComponent() = default;
    explicit NavigationAgentComponent(engine::Ref<engine::NavigationAgent> navigationAgent) : _navigationAgent(std::move(navigationAgent)) {}

    const engine::Ref<engine::NavigationAgent>& NavigationAgent() const noexcept { return _navigationAgent; }

private:
    engine::Ref<engine::NavigationAgent> _navigationAgent;
};

}  // namespace CodeBase

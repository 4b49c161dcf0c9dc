#pragma once

#include <utility>
#include "engine/math/Vector3.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/scene/Ref.h"

namespace CodeBase {

// A strafe's motion as a plain object; nothing creates it (strafes use StrafeEvent).
class StrafeData {
public:
    StrafeData(engine::Ref<engine::NavigationAgent> navigationAgent, engine::Vector3 direction, float speed, float duration)
        : NavigationAgent(std::move(navigationAgent)), Direction(direction), Speed(speed), Duration(duration) {}

    engine::Ref<engine::NavigationAgent> NavigationAgent;
    engine::Vector3 Direction;
    float Speed = 0.0f;
    float Duration = 0.0f;
    float Time = 0.0f;
};

}  // namespace CodeBase

#pragma once

#include "engine/math/Vector3.h"

namespace CodeBase {

// The hero's one-slot buffer of the next attack request. AttackDirection holds the attack
// joystick's aim at the request in x and y (z is 0); zero for a request made without aiming.
struct HeroNextAttackEvent {
    engine::Vector3 AttackDirection;
};

}  // namespace CodeBase

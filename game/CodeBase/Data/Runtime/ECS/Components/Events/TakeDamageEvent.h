#pragma once

namespace CodeBase {

// A request to take health points, consumed by the damage calculation.
struct TakeDamageEvent {
    int Damage = 0;
};

}  // namespace CodeBase

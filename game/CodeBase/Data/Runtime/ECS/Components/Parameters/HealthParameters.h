#pragma once

namespace CodeBase {

// An actor's health points.
struct HealthParameters {
    HealthParameters() = default;
    explicit HealthParameters(int maxHealth) : MaxHealth(maxHealth), CurrentHealth(maxHealth) {}

    int MaxHealth = 0;
    int CurrentHealth = 0;
};

}  // namespace CodeBase

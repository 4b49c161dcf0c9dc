#pragma once

namespace CodeBase {

class HeroConstants {
public:
    static constexpr int Health = 6;
    static constexpr float MoveSpeed = 2.6f;  // enemies get the same speed
    // Knife charges: the hero's stamina.
    static constexpr int Stamina = 3;
    static constexpr float StaminaRecoveryTime = 1.5f;  // seconds per knife charge
    static constexpr float ResetAttackSeries = 1.3f;  // seconds without an attack that end a series
    static constexpr const char* AnimatorMovementDeviationXParameter = "MovementDeviationX";
    static constexpr const char* AnimatorMovementDeviationYParameter = "MovementDeviationY";
};

}  // namespace CodeBase

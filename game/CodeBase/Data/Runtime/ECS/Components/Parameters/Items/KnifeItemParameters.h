#pragma once

namespace CodeBase {

// The hero's knife charges, which double as its stamina.
struct KnifeItemParameters {
    int MaxCharges = 0;
    int CurrentCharges = 0;
    float RecoveryTime = 0.0f;  // seconds per charge
    float Time = 0.0f;          // recovery timer
};

}  // namespace CodeBase

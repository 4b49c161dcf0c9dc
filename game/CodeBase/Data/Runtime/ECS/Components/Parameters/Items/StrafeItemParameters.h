#pragma once

namespace CodeBase {

// The hero's strafe charges and the length and time of one strafe.
struct StrafeItemParameters {
    int MaxCharges = 0;
    int Charges = 0;
    float Distance = 0.0f;
    float Duration = 0.0f;
    float RecoveryTime = 0.0f;  // seconds per charge
    float Time = 0.0f;          // recovery timer
};

}  // namespace CodeBase

#pragma once

namespace CodeBase {

// The hero's current series of attacks.
struct AttackSeriesParameters {
    int AttackCount = 0;    // attacks in the current series
    float ResetTime = 0.0f; // pause that ends a series
    float Time = 0.0f;      // seconds since the last attack of the series
};

}  // namespace CodeBase

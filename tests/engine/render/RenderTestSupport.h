/*
 * Provides one googletest assertion that compares two vectors within a tolerance and prints both
 * on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                     float tolerance = 1e-4f) {
    // The largest difference on one axis counts, so an offset of (0.04, 0.04, 0) passes at
    // tolerance 0.05.
    const float error = std::max({std::abs(actual.x - expected.x), std::abs(actual.y - expected.y),
                                  std::abs(actual.z - expected.z)});
    if (error <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace engine

#pragma once
// Deterministic pseudo-random numbers: xoshiro128** seeded through splitmix64. The same seed gives
// the same sequence with every compiler and standard library (no std distributions are used).

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) noexcept;
    std::uint32_t NextUInt() noexcept;

    // In [min, max): min when max == min; when max < min, in (max, min].
    int Range(int min, int max) noexcept;
    // In [min, max], both ends included (min and max may be given in either order).
    float Range(float min, float max) noexcept;
    // In [0, 1], both ends included.
    float Value() noexcept;

private:
    std::uint32_t state_[4];
};

// The current engine's shared generator.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static RandomGenerator& Generator();
};

}  // namespace engine

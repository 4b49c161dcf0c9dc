/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Seed expands it into four state
 * words, NextUInt steps them, and the Range and Value methods map the raw bits to results. The
 * static Random functions forward to the current engine's generator, so their callers share one
 * sequence and the order of calls decides who gets which number.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

// Advances x in place, so a second call with the same variable gives a different output.
std::uint64_t SplitMix64(std::uint64_t& x) noexcept {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1..31; at 0 the right shift by 32 would be undefined.
constexpr std::uint32_t Rotl(std::uint32_t x, int k) noexcept { return (x << k) | (x >> (32 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) noexcept {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
        state_[0] = 1;  // the all-zero state is a fixed point
    }
}

std::uint32_t RandomGenerator::NextUInt() noexcept {
    const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    // Saved now, because state_[1] is overwritten before this shifted copy is mixed in.
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int max) noexcept {
    // Equal bounds draw nothing, so the sequence does not advance.
    if (min == max) {
        return min;
    }
    // Range(5, 2) becomes 5 - Range(0, 3), giving 5, 4 or 3.
    if (max < min) {
        // (max, min]: the mirror image of [min, max).
        return min - Range(0, min - max);
    }
    // Subtracted in 64 bits, since the distance between two ints may not fit an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    // pick is below span, so max is not reached: with span 10, a draw of 0x80000000 gives pick 5.
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float RandomGenerator::Value() noexcept {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

// Draws a number even for equal bounds, unlike the integer Range.
float RandomGenerator::Range(float min, float max) noexcept {
    const float u = Value();
    return min + (max - min) * u;
}

void Random::InitState(std::uint64_t seed) { Generator().Seed(seed); }
int Random::Range(int min, int max) { return Generator().Range(min, max); }
float Random::Range(float min, float max) { return Generator().Range(min, max); }
float Random::Value() { return Generator().Value(); }
RandomGenerator& Random::Generator() { return Engine::Current().RandomSource(); }

}  // namespace engine

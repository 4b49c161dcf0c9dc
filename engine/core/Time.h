#pragma once
// Clocks of the current engine. During a fixed step DeltaTime() answers the fixed step.

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // Scaled game time since the engine started, in seconds.
    static float GameTime();
    static float UnscaledTime();
    static int FrameCount();
    // Fixed steps run so far. A value taken in a frame's update changes once a later frame has
    // run a fixed step: the way to know that fixed-step readers have seen what the update did.
    static std::int64_t FixedStepCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine

#pragma once
// Clocks of the current engine. During a fixed step DeltaTime() answers the fixed step.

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
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace engine

#pragma once
// Settings of the run: whether it is the editor (keyboard and mouse, debug views) and whether it
// runs as a phone. Read from the current engine's settings.

namespace engine {

class Platform {
public:
    static bool IsEditor();
    static bool IsMobilePlatform();
    static void SetEditor(bool editor);
    static void SetMobilePlatform(bool mobile);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine

#pragma once
// The current engine's screen: the drawable area in pixels. Screen positions are pixels from the
// bottom-left corner.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine

/*
 * Keeps no size of its own but uses the current engine's settings; SetSize stores 0 by 600 as 1 by
 * 600.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

int Screen::Width() { return Engine::Current().Settings().screenWidth; }
int Screen::Height() { return Engine::Current().Settings().screenHeight; }

void Screen::SetSize(int width, int height) {
    auto& settings = Engine::Current().Settings();
    settings.screenWidth = width > 0 ? width : 1;
    settings.screenHeight = height > 0 ? height : 1;
}

}  // namespace engine

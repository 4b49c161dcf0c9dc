#pragma once
// Input: this frame's pointer, touch and key state of the current engine, as latched at the
// start of the frame. See InputSource for the rules of the latch; ScriptedInput feeds it in tests.

#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    // Button 0 is the primary button; buttons run from 0 to kMouseButtonCount - 1.
    static bool GetMouseButtonDown(int button);
    // Held at the end of the frame, or pressed in this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner, z 0.
    static Vector3 MousePosition();

    static int TouchCount();
    // 0 <= index < TouchCount(); the touches keep the order in which they began.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKey();

    // "Horizontal" or "Vertical": smoothed in -1..1, or the raw -1, 0, 1.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
};

}  // namespace engine

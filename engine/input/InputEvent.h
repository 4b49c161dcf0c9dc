#pragma once
// A raw event of the platform (or of a test script), queued on the input source and applied at
// the next input latch. Positions are pixels from the bottom-left corner of the screen.

#include <cstdint>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class InputEventType : std::uint8_t {
    PointerDown,      // button, position
    PointerUp,        // button, position
    PointerMove,      // position
    TouchBegan,       // fingerId, position
    TouchMoved,       // fingerId, position
    TouchStationary,  // fingerId, position
    TouchEnded,       // fingerId, position
    TouchCanceled,    // fingerId, position
    KeyDown,          // key
    KeyUp,            // key
};

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    int button = 0;
    int fingerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;

    static constexpr InputEvent Pointer(InputEventType type, int button, Vector2 position) {
        return {type, button, 0, position, KeyCode::None};
    }
    static constexpr InputEvent Touch(InputEventType type, int fingerId, Vector2 position) {
        return {type, 0, fingerId, position, KeyCode::None};
    }
    static constexpr InputEvent Key(InputEventType type, KeyCode key) {
        return {type, 0, 0, Vector2(), key};
    }
};

}  // namespace engine

#pragma once
// One finger on the screen as latched for the current frame.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // The platform's id of the finger, stable from Began to Ended or Canceled.
    int fingerId = 0;
    // Pixels from the bottom-left corner of the screen.
    Vector2 position;
    // Movement since the previous frame (zero in the frame the touch began).
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine

#pragma once
// Easing curves: how a tween's elapsed fraction u in [0, 1] maps to its interpolation factor.
// Every curve gives 0 at u = 0 and 1 at u = 1; the Back and Elastic curves overshoot in between.
// OutQuad, f = -u(u - 2), is the default of every tween; a sequence's own ease is Linear.

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve's value at u (u is clamped to [0, 1]).
float EvaluateEase(Ease ease, float u) noexcept;

}  // namespace engine

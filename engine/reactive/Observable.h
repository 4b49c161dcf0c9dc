#pragma once
// The frame streams, as the game's code names them.
//
// - EveryUpdate(): ticks once per frame in the update phase, after the task continuations; see
//   FrameStreams for who ticks when.
// - EveryFixedUpdate(): ticks once per fixed step.
// - Interval(seconds): first tick one period after subscription, on scaled time, counted like a
//   Delay: it never ticks in the frame it was subscribed in, from the next frame on each frame
//   adds its delta time, and each whole period reached (within 1e-6 s) ticks once, the surplus
//   carrying over to the next period; when a frame spans several periods it ticks once for each.
//   A period of 0 or less ticks once per frame. Interval ticks are resumed in the Tasks slot,
//   among the task continuations, in registration order. An exception leaving a subscriber is
//   reported as an uncaught frame error and ends that subscription.

#include "engine/reactive/TickStream.h"

namespace engine {

class Observable {
public:
    static TickStream EveryUpdate() noexcept { return {TickStream::Kind::EveryUpdate, 0.0f}; }
    static TickStream EveryFixedUpdate() noexcept {
        return {TickStream::Kind::EveryFixedUpdate, 0.0f};
    }
    static TickStream Interval(float seconds) noexcept {
        return {TickStream::Kind::Interval, seconds};
    }
};

}  // namespace engine

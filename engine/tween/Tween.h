#pragma once
// Tweens: values that move from where they are to an end value over a duration.
//
//   Tween::To(getter, setter, endValue, duration)   float, Vector2, Vector3, Color, Quaternion
//       .SetEase(Ease::Linear).SetDelay(0.5f).SetTarget(transform).OnComplete([] { ... });
//
// The tween manager (TweenManager, in the frame's Tweens slot) moves every running tween.
//
// Timing. A tween made during frame N (in any slot, callbacks of other tweens included) first
// moves in frame N+1, by that frame's delta time: scaled time by default, the unscaled frame time
// with SetUpdate(true). So does a delayed call: DelayedCall(0.5) at a steady 60 frames per second
// runs its callback in the 30th frame after the one that made it, like Delay(0.5). The start value
// is read through the getter at the first update after the delay, and the value the setter gets
// is start + (end - start) × ease(u) for the elapsed fraction u (default ease OutQuad). A tween of
// zero duration jumps to its end at its first update; loops do not apply to it. SetRelative makes
// the end value an offset from the start (for rotations, a turn from the start).
//
// Callbacks. OnUpdate after each change of value, OnComplete when the end is reached, then OnKill
// when the tween goes. A tween goes when it completes (top-level tweens only: a tween in a
// sequence stays in it), when it is killed, or, in safe mode, when its target is gone. Kill()
// stops a tween where it is and runs only OnKill; Kill(true) and Complete() jump to the end, run
// OnUpdate and OnComplete, then OnKill. A tween whose target has been destroyed stops quietly at
// its next update in safe mode, with no callback at all; this applies inside sequences too, where
// the sequence goes on without it. Complete() from one of the tween's own callbacks takes effect
// when that callback returns. An exception that leaves a callback, getter or setter is reported as
// an uncaught frame error and the tween is dropped quietly.
//
// Safe mode is on unless Tween::Init(false) turns it off. Without it the manager never looks at
// targets, and a setter that touches a destroyed object is a bug (the helpers' getters and setters
// reach it through Ref, which throws: the error is reported and the tween dropped).
// Init may run more than once; a later call with another setting switches and logs a warning.
//
// Handles. A Tween is a small copyable handle shared with the manager; a default one is empty
// (== nullptr). Kill, Complete, IsActive and IsPlaying accept empty handles and handles of tweens
// that are gone; the Set... and On... calls need a handle to a tween (they assert), do nothing on a
// tween that is gone, and are meant for the frame the tween is made in. IsActive() is true until
// the tween goes; IsPlaying() is true while it is active and not at its end.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class Sequence;

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    Tween(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a tween that is null
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Sets safe mode for the current engine (on by default).
    static void Init(bool safeMode = true);

    static Tween To(std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration);
    // Spherical interpolation of rotations.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion endValue, float duration);
    // A float from `from` to `to` handed to onUpdate, with nothing behind it.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);
    // An empty sequence; see engine/tween/Sequence.h.
    static engine::Sequence Sequence();
    // A sequence of one interval and the callback.
    static engine::Sequence DelayedCall(float seconds, std::function<void()> callback,
                                        bool ignoreTimeScale = false);

    // Kills every tween of the target, nested ones included; returns how many. Each runs OnKill,
    // and OnComplete only when `complete` jumps it to the end first.
    static int Kill(const Object* target, bool complete = false);
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return target ? Kill(static_cast<const Object*>(target.Get()), complete) : 0;
    }
    // Kills every tween and sequence; returns how many top-level ones there were (the tweens in a
    // sequence go with it).
    static int KillAll(bool complete = false);

    // Settings.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // -1 loops forever (not allowed inside a sequence).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // True: moves with the unscaled frame time.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const Object* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return target.IsStale() ? SetMissingTarget()
                                : SetTarget(static_cast<const Object*>(target.Get()));
    }
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Complete();
    bool IsActive() const noexcept;
    bool IsPlaying() const noexcept;

    explicit operator bool() const noexcept { return core_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) noexcept { return a.core_ == b.core_; }
    friend bool operator==(const Tween& a, std::nullptr_t) noexcept { return a.core_ == nullptr; }

    const std::shared_ptr<detail::TweenCore>& Core() const noexcept { return core_; }

protected:
    // The core when it can still be configured, else null; asserts on an empty handle.
    detail::TweenCore* Configurable() const;
    // A target that counts as already destroyed.
    Tween& SetMissingTarget();

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine

// Tween::Sequence() and DelayedCall() hand back a Sequence, so it comes with this header.
#include "engine/tween/Sequence.h"  // IWYU pragma: export

#pragma once
// The shared state of one tween or sequence, behind the Tween handle. Internal to engine/tween:
// game code uses Tween, Sequence and the helpers.
//
// A core runs on its own clock: Goto(time) shows it at `time` seconds after it was started,
// delay included. The tween manager moves top-level cores forward by each frame's delta time;
// a sequence moves its nested cores, forward and (for restarts and yoyo loops) back.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine::detail {

class SequenceCore;

// The target of a tween made for an object that is missing or already destroyed: it counts as
// gone from the start.
const std::shared_ptr<ObjectHandle>& MissingTargetHandle();
// The handle that stands for `object` as a target: its own, or the missing one.
const std::shared_ptr<ObjectHandle>& TargetHandleOf(const Object* object);

// Float frame times summed over many frames land a hair short of whole durations.
inline constexpr double kTweenTimeTolerance = 1e-6;

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; delay and loops are fixed once the tween is nested in a sequence, the rest are
    // read when they are needed.
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool ignoreTimeScale = false;
    bool relative = false;
    std::shared_ptr<ObjectHandle> target;  // none when null
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // State.
    double elapsed = 0.0;
    int createdFrame = 0;
    bool stepped = false;    // Goto ran at least once
    bool shown = false;      // moved since it was last reset
    bool started = false;    // start values taken
    bool completed = false;  // at its end (nested tweens can be moved back from it)
    bool killed = false;
    SequenceCore* parent = nullptr;  // the sequence that holds it, if any

    bool IsInfinite() const noexcept { return loops < 0 && duration > 0.0f; }
    // Delay plus every loop; infinite for endless loops.
    double Length() const noexcept;
    bool TargetGone() const noexcept { return target && target->object == nullptr; }

    // Shows the tween at `time` on its own clock: takes the start values when it first gets past
    // its delay, applies the value, calls OnUpdate and, on arriving at its end, OnComplete. A
    // top-level tween that completes is killed (OnKill). With safeMode, nested tweens whose
    // target is gone are dropped quietly.
    void Goto(double time, bool safeMode);
    // Jumps to the end (for endless loops, the end of the current loop) and calls OnComplete.
    // Called from one of the tween's own callbacks, it takes effect once that callback returns.
    // `kill` kills a nested tween too (top-level tweens always go when they complete).
    void Complete(bool safeMode, bool kill);
    // Marks the tween and everything nested in it killed; OnKill runs when callOnKill.
    void Kill(bool callOnKill);
    // Lets go of callbacks, getters and setters, which breaks cycles through handles they
    // captured. Only once the tween is killed and none of its callbacks is running.
    virtual void Release();
    // Puts a nested tween back before its start, showing its start value if it had one; no
    // callbacks run. The next move shows it again from there.
    virtual void Reset(bool safeMode);

protected:
    virtual void CaptureStart() = 0;
    // Shows loop `loop` at `localTime` in [0, duration], with yoyo loops already turned around.
    virtual void Render(std::int64_t loop, double localTime, bool safeMode) = 0;
    virtual void KillNested(bool callOnKill);
    // The eased fraction of a loop at localTime.
    float EasedFraction(double localTime) const noexcept {
        return duration > 0.0f ? EvaluateEase(ease, static_cast<float>(localTime / duration))
                               : 1.0f;
    }

private:
    void Move(double time, bool safeMode, bool toEnd);
    // Carries out a completion asked for during a callback, and kills a completed top-level tween.
    void Settle(bool safeMode);
    double EndTime() const noexcept;

    int busy_ = 0;
    bool completeRequested_ = false;
    bool killWhenComplete_ = false;
};

}  // namespace engine::detail

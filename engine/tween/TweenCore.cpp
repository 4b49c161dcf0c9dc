/*
 * Turns a time on a tween's clock into a loop number and a local time, and has the virtual Render
 * show them. Goto and Complete both work through Move, which also runs the callbacks. Settle
 * follows once no move is in progress: it carries out completions asked for meanwhile and kills
 * what has finished. busy_ counts the moves in progress, so a callback can call back into its own
 * tween.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

const std::shared_ptr<ObjectHandle>& MissingTargetHandle() {
    static const std::shared_ptr<ObjectHandle> missing = std::make_shared<ObjectHandle>();
    return missing;
}

const std::shared_ptr<ObjectHandle>& TargetHandleOf(const Object* object) {
    return object ? object->Handle() : MissingTargetHandle();
}

double TweenCore::Length() const noexcept {
    if (IsInfinite()) {
        return std::numeric_limits<double>::infinity();
    }
    // Loops below 1 count as one: delay 0.5, duration 2 and loops 3 give 6.5, and loops 0 gives
    // 2.5.
    return static_cast<double>(delay) +
           (duration > 0.0f ? static_cast<double>(duration) * std::max(loops, 1) : 0.0);
}

double TweenCore::EndTime() const noexcept {
    if (!IsInfinite()) {
        return Length();
    }
    // The end of the loop now running: with delay 1, duration 2 and elapsed 4, pos is 3, loop is 1
    // and the result is 5.
    const double pos = std::max(0.0, elapsed - delay);
    const double loop = std::floor(pos / duration);
    return static_cast<double>(delay) + (loop + 1.0) * duration;
}

void TweenCore::Goto(double time, bool safeMode) {
    ++busy_;
    Move(time, safeMode, false);
    --busy_;
    // A Goto made inside a callback leaves settling to the outermost call.
    if (busy_ == 0 && (completeRequested_ || completed)) {
        Settle(safeMode);
    }
}

void TweenCore::Complete(bool safeMode, bool kill) {
    if (killed) {
        return;
    }
    if (kill) {
        killWhenComplete_ = true;
    }
    completeRequested_ = true;
    Settle(safeMode);
}

void TweenCore::Settle(bool safeMode) {
    if (busy_ > 0) {
        return;
    }
    // The flag is cleared before the move, because a callback run by Move may ask for completion
    // again; that request makes another round.
    while (completeRequested_ && !killed) {
        completeRequested_ = false;
        if (safeMode && TargetGone()) {
            Kill(false);
            return;
        }
        ++busy_;
        Move(EndTime(), safeMode, true);
        --busy_;
    }
    // A nested tween normally stays alive after completing, so that its sequence can still move it
    // back.
    if (completed && !killed && (parent == nullptr || killWhenComplete_)) {
        Kill(true);
    }
}

void TweenCore::Move(double time, bool safeMode, bool toEnd) {
    stepped = true;
    shown = true;
    elapsed = time;
    double pos = time - delay;
    if (pos < -kTweenTimeTolerance) {
        // Only a sequence moves a tween back before its delay: it shows its start again.
        if (started) {
            Render(0, 0.0, safeMode);
        }
        completed = false;
        return;
    }
    pos = std::max(pos, 0.0);
    if (!started) {
        started = true;
        CaptureStart();
    }
    std::int64_t loop = 0;
    double local = 0.0;
    bool done = false;
    // Without a duration the tween is done at once; EasedFraction then gives 1, whatever the local
    // time.
    if (duration <= 0.0f) {
        done = true;
    } else if (!IsInfinite() &&
               (toEnd ||
                pos >= static_cast<double>(duration) * std::max(loops, 1) - kTweenTimeTolerance)) {
        // Stays on the last loop instead of wrapping into a new one. Four yoyo loops end on loop
        // 3, which is turned around below and so finishes on the start value.
        done = true;
        loop = std::max(loops, 1) - 1;
        local = duration;
    } else if (toEnd) {
        // The end of an endless loop lies exactly on a boundary: 4 / 2 would name loop 2, so the
        // tolerance is taken off first to stay in loop 1.
        done = true;
        // pos is never negative here, so truncation is the floor.
        loop = static_cast<std::int64_t>(std::max(0.0, pos - kTweenTimeTolerance) / duration);
        local = duration;
    } else if (pos < duration) {
        local = pos;
    } else {
        loop = static_cast<std::int64_t>(pos / duration);
        // With pos 5 and duration 2, loop is 2 and local is 1; the clamp absorbs rounding.
        local = std::clamp(pos - static_cast<double>(loop) * duration, 0.0,
                           static_cast<double>(duration));
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) {
        local = duration - local;
    }
    Render(loop, local, safeMode);
    if (killed) {
        return;
    }
    if (onUpdate) {
        onUpdate();
        if (killed) {
            return;
        }
    }
    if (!done) {
        // OnComplete runs once per arrival; moving back clears the flag, so a later arrival calls
        // it again.
        completed = false;
    } else if (!completed) {
        completed = true;
        if (onComplete) {
            onComplete();
        }
    }
}

void TweenCore::Kill(bool callOnKill) {
    if (killed) {
        return;
    }
    // Marked before any callback runs, so a Kill made from OnKill returns at once.
    killed = true;
    KillNested(callOnKill);
    if (callOnKill && onKill) {
        onKill();
    }
}

void TweenCore::KillNested(bool) {}

void TweenCore::Reset(bool safeMode) {
    if (started) {
        Render(0, 0.0, safeMode);
    }
    // started stays set, so the start values are not taken again on the next move.
    elapsed = 0.0;
    completed = false;
    shown = false;
}

void TweenCore::Release() {
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

}  // namespace engine::detail

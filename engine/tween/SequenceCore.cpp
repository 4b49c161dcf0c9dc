/*
 * Keeps tweens and callbacks in one list sorted by start time and plays them as a single tween.
 * Placement goes through Adopt, which claims a child, and Place, which sorts it in; both refuse
 * once the sequence has been stepped. At run time Render turns the loop number and local time into
 * a timeline position, and MoveTimeline brings the children there. loop_ and position_ remember
 * between calls what has been played, and RewindTimeline and Reset put them back for a replay.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cassert>

namespace engine::detail {

// The checks repeat the asserts so that a build without them still refuses the tween by returning
// false, and the callers then place nothing. Setting parent is what stops a second sequence from
// taking the same tween.
bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    assert(!stepped && "a sequence cannot change once it has started");
    assert(tween && "a sequence needs a tween, not an empty handle");
    assert(tween.get() != this && "a sequence cannot hold itself");
    assert(!tween->killed && "a killed tween cannot be placed in a sequence");
    assert(tween->parent == nullptr && "the tween is already in a sequence");
    assert(!tween->stepped && "a tween that has started cannot be placed in a sequence");
    assert(!tween->IsInfinite() && "a tween that loops forever cannot be placed in a sequence");
    if (!tween || tween.get() == this || tween->killed || tween->parent != nullptr ||
        tween->stepped || tween->IsInfinite() || stepped) {
        return false;
    }
    tween->parent = this;
    return true;
}

void SequenceCore::Place(double at, Item item) {
    assert(!stepped && "a sequence cannot change once it has started");
    assert(at >= 0.0 && "a sequence has no time before 0");
    if (stepped) {
        return;
    }
    at = std::max(at, 0.0);
    const double length = item.tween ? item.tween->Length() : 0.0;
    // upper_bound finds the first item that starts later, so an item with an equal start goes
    // after those already there: with starts 0, 1, 1, 2, a new one at 1 lands at index 3.
    auto it = std::upper_bound(items_.begin(), items_.end(), at,
                               [](double time, const Item& placed) { return time < placed.start; });
    item.start = at;
    items_.insert(it, std::move(item));
    lastPlaced_ = at;
    end_ = std::max(end_, at + length);
    duration = static_cast<float>(end_);
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween)) {
        Place(end_, Item{0.0, tween, nullptr});
    }
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween)) {
        Place(lastPlaced_, Item{0.0, tween, nullptr});
    }
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (Adopt(tween)) {
        Place(at, Item{0.0, tween, nullptr});
    }
}

void SequenceCore::AppendInterval(double seconds) {
    assert(!stepped && "a sequence cannot change once it has started");
    if (stepped) {
        return;
    }
    // A Join after the interval starts where the interval does: with the end at 2, an interval of
    // 1 moves the end to 3 and leaves the join point at 2.
    lastPlaced_ = end_;
    end_ += std::max(seconds, 0.0);
    duration = static_cast<float>(end_);
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    assert(callback && "a sequence callback needs a function");
    Place(end_, Item{0.0, nullptr, std::move(callback)});
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    assert(callback && "a sequence callback needs a function");
    Place(at, Item{0.0, nullptr, std::move(callback)});
}

bool SequenceCore::Skip(TweenCore& tween, bool safeMode) {
    if (tween.killed) {
        return true;
    }
    if (safeMode && tween.TargetGone()) {
        tween.Kill(false);
        return true;
    }
    return false;
}

void SequenceCore::Render(std::int64_t loop, double localTime, bool safeMode) {
    const double end = duration;
    const double position = static_cast<double>(EasedFraction(localTime)) * end;
    if (loop < loop_) {
        RewindTimeline(safeMode);
        loop_ = 0;
    }
    // Plays out each loop passed since the last call, so a long step does not lose callbacks. For
    // Yoyo with an end of 2, a jump from loop 0 to loop 2 moves the timeline to 2, back to 0, then
    // on to the new position.
    while (loop_ < loop) {
        const bool backward = loopType == LoopType::Yoyo && loop_ % 2 == 1;
        MoveTimeline(position_, backward ? 0.0 : end, safeMode);
        if (killed) {
            return;
        }
        ++loop_;
        if (loopType == LoopType::Restart) {
            RewindTimeline(safeMode);
        } else if (backward) {
            position_ = -1.0;  // back at the start: callbacks at 0 run again on the way forward
        }
    }
    MoveTimeline(position_, position, safeMode);
}

void SequenceCore::MoveTimeline(double from, double to, bool safeMode) {
    const bool forward = to >= from;
    const std::size_t count = items_.size();
    for (std::size_t k = 0; k < count; ++k) {
        Item& item = items_[forward ? k : count - 1 - k];
        if (!item.tween) {
            // The window leaves out `from` and takes in `to`, so a callback at 1 runs on the move
            // from 0.5 to 1 and not again on the move from 1 to 1.5.
            if (forward && item.callback && item.start > from + kTweenTimeTolerance &&
                item.start <= to + kTweenTimeTolerance) {
                item.callback();
                if (killed) {
                    return;
                }
            }
            continue;
        }
        TweenCore& tween = *item.tween;
        if (Skip(tween, safeMode)) {
            continue;
        }
        const double local = to - item.start;
        // A tween not yet reached stays untouched, so it does not read its start value early; one
        // already shown goes on and is clamped back to 0.
        if (local < -kTweenTimeTolerance && !tween.shown) {
            continue;
        }
        const double at = std::clamp(local, 0.0, tween.Length());
        if (tween.shown && at == tween.elapsed) {
            continue;
        }
        tween.Goto(at, safeMode);
        if (killed) {
            return;
        }
    }
    position_ = to;
}

void SequenceCore::RewindTimeline(bool safeMode) {
    // Latest first, so that of several tweens of one value the earliest one's start stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->shown && !Skip(*it->tween, safeMode)) {
            it->tween->Reset(safeMode);
        }
    }
    position_ = -1.0;
}

void SequenceCore::Reset(bool safeMode) {
    RewindTimeline(safeMode);
    loop_ = 0;
    elapsed = 0.0;
    completed = false;
    shown = false;
}

void SequenceCore::KillNested(bool callOnKill) {
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Kill(callOnKill);
        }
    }
}

int SequenceCore::KillTargetNested(const ObjectHandle* victim, bool complete, bool safeMode) {
    int count = 0;
    for (Item& item : items_) {
        if (!item.tween || item.tween->killed) {
            continue;
        }
        TweenCore& tween = *item.tween;
        // A nested sequence that matches counts as 1, whatever it holds; only one that does not
        // match is searched.
        if (tween.target.get() == victim) {
            if (complete) {
                tween.Complete(safeMode, true);
            } else {
                tween.Kill(true);
            }
            ++count;
        } else if (auto* nested = dynamic_cast<SequenceCore*>(&tween)) {
            count += nested->KillTargetNested(victim, complete, safeMode);
        }
    }
    return count;
}

// Clearing the items gives up this sequence's share of its children and destroys what the
// callbacks captured, after nested sequences have released theirs.
void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Release();
        }
    }
    items_.clear();
}

}  // namespace engine::detail

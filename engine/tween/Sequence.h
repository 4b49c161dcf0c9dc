#pragma once
// Sequence: a tween made of tweens and callbacks placed on a timeline.
//
//   Sequence s = Tween::Sequence();
//   s.Append(DoScale(t, 1.2f, 0.1f)).Append(DoScale(t, 1.0f,
//   0.1f)).Join(DoFade(...)).AppendInterval(0.5f)
//    .AppendCallback([] { ... });
//
// Append places a tween at the current end of the sequence, Join at the start of the last thing
// placed (tween, interval or callback), Insert at a given time; AppendInterval adds an empty
// stretch at the end; AppendCallback and InsertCallback place a callback. A nested tween's delay
// and loops are part of its length on the timeline, and it keeps its own ease; the sequence's own
// ease, linear unless set, maps the sequence's time. Everything is placed in the frame that makes
// the sequence, before its first update; a tween placed in it must not have been updated yet,
// must not be in another sequence, and must not loop forever. Placing breaks these rules asserts.
//
// Callbacks run when the timeline passes them going forward (each time, with loops; not on the
// way back of a yoyo loop). A Restart loop puts every nested tween back to its start value first.
// Tweens that start at the same time are updated in the order they were placed, so of several
// tweens of one value the one placed last wins. A nested tween that is killed (by handle or
// target), or whose target is gone in safe mode, is skipped from then on; the sequence goes on.
// Killing a sequence kills its nested tweens (each runs OnKill when the kill does).

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceCore;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    explicit Sequence(std::shared_ptr<detail::TweenCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The settings of Tween, returning the sequence.
    Sequence& SetEase(Ease ease) { return Same(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Same(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType loopType = LoopType::Restart) {
        return Same(Tween::SetLoops(loops, loopType));
    }
    Sequence& SetUpdate(bool ignoreTimeScale) { return Same(Tween::SetUpdate(ignoreTimeScale)); }
    Sequence& SetTarget(const Object* target) { return Same(Tween::SetTarget(target)); }
    template <class T>
    Sequence& SetTarget(const Ref<T>& target) {
        return Same(Tween::SetTarget(target));
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        return Same(Tween::OnUpdate(std::move(callback)));
    }
    Sequence& OnComplete(std::function<void()> callback) {
        return Same(Tween::OnComplete(std::move(callback)));
    }
    Sequence& OnKill(std::function<void()> callback) {
        return Same(Tween::OnKill(std::move(callback)));
    }

private:
    Sequence& Same(Tween&) { return *this; }
    // The core while it can still be built, else null.
    detail::SequenceCore* Building() const;
};

}  // namespace engine

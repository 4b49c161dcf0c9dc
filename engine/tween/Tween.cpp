/*
 * Implements the public handle through which tweens are made, set up and stopped. To and Virtual
 * wrap their functions in a value core, Sequence makes an empty sequence core, and both kinds go
 * to the TweenManager's Launch, which returns the handle. Copies of a handle share one core, so a
 * setting or a kill made through one copy shows in the others. The setters go through
 * Configurable, which yields null for a killed tween, and return the handle so that calls can be
 * chained.
 */
#include "engine/tween/Tween.h"

#include <cassert>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {

namespace {

// Callers name T explicitly, since it cannot be deduced from a lambda passed for a std::function;
// Virtual relies on this for its getter.
template <class T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    assert(getter && setter && "a tween needs a getter and a setter");
    return TweenManager::Instance().Launch(std::make_shared<detail::ValueTweenCore<T>>(
        std::move(getter), std::move(setter), endValue, duration));
}

}  // namespace

void Tween::Init(bool safeMode) {
    TweenManager::Instance().Init(safeMode);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration) {
    return Make<float>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                Vector2 endValue, float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 endValue, float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                float duration) {
    return Make<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                Quaternion endValue, float duration) {
    return Make<Quaternion>(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
    assert(onUpdate && "a virtual tween needs its update callback");
    return Make<float>([from] { return from; }, std::move(onUpdate), to, duration);
}

// The core is launched while still empty, as items may be added until its first step. The extra
// wrapping turns the plain Tween handle from Launch into a Sequence handle on the same core.
engine::Sequence Tween::Sequence() {
    return engine::Sequence(
        TweenManager::Instance().Launch(std::make_shared<detail::SequenceCore>()).Core());
}

engine::Sequence Tween::DelayedCall(float seconds, std::function<void()> callback,
                                    bool ignoreTimeScale) {
    // The qualified type is needed because inside this class Sequence alone means the static
    // function.
    engine::Sequence sequence = Sequence();
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback)).SetUpdate(ignoreTimeScale);
    return sequence;
}

int Tween::Kill(const Object* target, bool complete) {
    // Inside a sequence, targets are compared by handle pointer, so a null one would match nested
    // tweens that have no target.
    if (target == nullptr) {
        return 0;
    }
    return TweenManager::Instance().Kill(target->Handle().get(), complete);
}

int Tween::KillAll(bool complete) {
    return TweenManager::Instance().KillAll(complete);
}

detail::TweenCore* Tween::Configurable() const {
    assert(core_ && "this tween handle is empty");
    return core_ && !core_->killed ? core_.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* core = Configurable()) {
        core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* core = Configurable()) {
        // The sequence took the tween's Length() when it was placed, so a later change of delay
        // would not shift what follows it.
        assert(core->parent == nullptr && "the delay of a tween in a sequence is fixed");
        core->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (auto* core = Configurable()) {
        assert(core->parent == nullptr && "the loops of a tween in a sequence are fixed");
        // Any negative count means forever and 0 means once: -5 becomes -1 and 0 becomes 1.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = loopType;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto* core = Configurable()) {
        core->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* core = Configurable()) {
        core->relative = relative;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* core = Configurable()) {
        core->target = target ? target->Handle() : nullptr;
    }
    return *this;
}

Tween& Tween::SetMissingTarget() {
    // Differs from a null target, which means no target at all: this handle counts as destroyed,
    // so in safe mode the tween stops.
    if (auto* core = Configurable()) {
        core->target = detail::MissingTargetHandle();
    }
    return *this;
}

// The core has one slot for each kind of callback, so a second call replaces the first callback.
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto* core = Configurable()) {
        core->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto* core = Configurable()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto* core = Configurable()) {
        core->onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) {
        return;
    }
    std::shared_ptr<detail::TweenCore> keep = core_;  // a callback may reset this handle
    if (complete) {
        keep->Complete(TweenManager::CurrentSafeMode(), true);
    } else {
        keep->Kill(true);
    }
}

void Tween::Complete() {
    Kill(true);
}

bool Tween::IsActive() const noexcept {
    return core_ && !core_->killed;
}

// A tween inside a sequence can be completed and still active, since it stays in the sequence
// after reaching its end.
bool Tween::IsPlaying() const noexcept {
    return IsActive() && !core_->completed;
}

}  // namespace engine

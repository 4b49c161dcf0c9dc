/*
 * Forwards each building call to the sequence core behind the handle and returns the handle for
 * chaining. Every such call first asks Building for the core, so on a killed sequence it changes
 * nothing.
 */
#include "engine/tween/Sequence.h"

#include <cassert>
#include <utility>

#include "engine/tween/SequenceCore.h"

namespace engine {

Sequence::Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {
    // Building relies on this type check: it casts the core statically, without testing it again.
    assert((!core_ || dynamic_cast<detail::SequenceCore*>(core_.get())) &&
           "the core is not a sequence");
}

// An empty handle asserts; with assertions off it yields null, and the call is ignored as for a
// killed sequence.
detail::SequenceCore* Sequence::Building() const {
    assert(core_ && "this sequence handle is empty");
    return core_ && !core_->killed ? static_cast<detail::SequenceCore*>(core_.get()) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* core = Building()) {
        core->Append(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* core = Building()) {
        core->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* core = Building()) {
        core->Insert(atSeconds, tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* core = Building()) {
        core->AppendInterval(seconds);
    }
    return *this;
}

// On a killed sequence the callback is dropped without being run.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* core = Building()) {
        core->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* core = Building()) {
        core->InsertCallback(atSeconds, std::move(callback));
    }
    return *this;
}

}  // namespace engine

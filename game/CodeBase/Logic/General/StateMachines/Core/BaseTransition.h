#pragma once

#include "engine/reactive/ReactiveProperty.h"

namespace CodeBase {

// A transition out of a state. Its own code sets IsCompleted when its condition holds; the
// machine watches the flag while the source state is current and clears it when it leaves.
class BaseTransition {
public:
    virtual ~BaseTransition() = default;
    BaseTransition(const BaseTransition&) = delete;
    BaseTransition& operator=(const BaseTransition&) = delete;

    // The source state is being entered: start watching the condition.
    virtual void Enter() {}
    // The source state is being left, or the machine is reset: stop watching.
    virtual void Exit() {}

    engine::ReactiveProperty<bool> IsCompleted{false};

protected:
    BaseTransition() = default;
};

}  // namespace CodeBase

#pragma once

namespace CodeBase {

// A state of a BaseStateMachine. A state that needs a per-frame tick subscribes in Enter and
// drops the subscription in Exit.
class BaseState {
public:
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    // The machine enters the state.
    virtual void Enter() {}
    // The machine leaves the state, or is reset while in it.
    virtual void Exit() {}

protected:
    BaseState() = default;
};

}  // namespace CodeBase

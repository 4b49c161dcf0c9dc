/*
 * Drives states through nested calls: a flag's notification reaches OnTransitionTrigger, which
 * calls ChangeState, which leaves the old state and enters the new one. Since callbacks can change
 * the state again, the methods copy or swap out what they work on before calling out. Launch must
 * come before any listener is subscribed, because listeners look their state up in the tree it
 * installs.
 */
#include "CodeBase/Logic/General/StateMachines/Core/BaseStateMachine.h"

namespace CodeBase {

namespace {

// Copies the list first: a listener may subscribe further listeners.
void CallListeners(
    const std::vector<std::pair<std::shared_ptr<BaseState>, std::function<void()>>>& listeners,
    const std::shared_ptr<BaseState>& state) {
    const auto snapshot = listeners;
    for (const auto& [listenedState, callback] : snapshot) {
        if (listenedState == state) {
            callback();
        }
    }
}

}  // namespace

void BaseStateMachine::Launch() {
    _stateTree = InstallStateTree();
    ChangeState(_stateTree.GetFirstState());
}

void BaseStateMachine::ChangeState(std::shared_ptr<BaseState> state) {
    // Empty on the first change, made by Launch, so there is nothing to leave.
    if (_currentState) {
        Exit(_currentState);
    }
    _currentState = std::move(state);
    Enter(_currentState);
}

void BaseStateMachine::Reset() {
    if (!_currentState) {
        return;
    }
    _currentState->Exit();
    for (const StateTree::TransitionEntry& entry : _stateTree.GetTransitions(_currentState)) {
        entry.Transition->Exit();
    }
}

void BaseStateMachine::Enter(const std::shared_ptr<BaseState>& state) {
    // The state is held here: a nested change replaces _currentState while this runs.
    const std::shared_ptr<BaseState> entered = state;
    entered->Enter();
    CallListeners(_enterStateListeners, entered);
    for (const StateTree::TransitionEntry& entry : _stateTree.GetTransitions(entered)) {
        entry.Transition->Enter();
        if (entry.Transition->IsCompleted.Value()) {
            ChangeState(entry.NextState);
            // ChangeState has already left this state, so going on would add its remaining
            // subscriptions to the set that now belongs to a later state.
            return;
        }
        _compositeDisposable->Add(entry.Transition->IsCompleted.Subscribe(
            [this, nextState = entry.NextState](const bool& isCompleted) {
                OnTransitionTrigger(isCompleted, nextState);
            }));
    }
}

void BaseStateMachine::Exit(const std::shared_ptr<BaseState>& state) {
    const std::shared_ptr<BaseState> left = state;
    left->Exit();
    CallListeners(_exitStateListeners, left);
    // Swapped out first, so the member holds a fresh set while the old one is disposed, often from
    // inside a notification of one of its own subscriptions. The subscriptions end before the
    // flags are cleared below, so the clearing does not call back into the machine.
    std::unique_ptr<engine::CompositeDisposable> ended =
        std::exchange(_compositeDisposable, std::make_unique<engine::CompositeDisposable>());
    ended->Dispose();
    for (const StateTree::TransitionEntry& entry : _stateTree.GetTransitions(left)) {
        entry.Transition->Exit();
        // A flag left true would carry the machine straight through this transition the next time
        // the state is entered. Clearing after the transition's Exit also covers a flag set during
        // that call.
        entry.Transition->IsCompleted.SetValue(false);
    }
}

void BaseStateMachine::OnTransitionTrigger(bool isCompleted,
                                           const std::shared_ptr<BaseState>& nextState) {
    if (isCompleted) {
        ChangeState(nextState);
    }
}

}  // namespace CodeBase

#pragma once
// An event-driven state machine with no tick of its own: it moves to a transition's target the
// moment a transition leaving the current state reports IsCompleted, inside that flag's
// notification. The subclass builds its StateTree in InstallStateTree, calls Launch() at the end
// of its constructor and Reset() from its dispose operation.
//
// A change of state runs: the old state's Exit, its exit listeners, the end of the flag
// subscriptions, each old transition's Exit and the clearing of its flag; then the new state's
// Enter, its enter listeners, and for each of its transitions in registration order the
// transition's Enter and a subscription to its flag. A transition already complete on entry
// changes state at once, nested inside that Enter, and the transitions after it are not entered.
// Trees must not hold a cycle of transitions that are complete on entry.
//
// Reset() runs the current state's Exit and its transitions' Exit and nothing else: the current
// state stays set, the flags keep their values and the subscriptions stay in place, so a flag
// that turns true afterwards still changes the state.

#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "CodeBase/Logic/General/StateMachines/Core/BaseState.h"
#include "CodeBase/Logic/General/StateMachines/Core/BaseTransition.h"
#include "CodeBase/Logic/General/StateMachines/Core/StateTree.h"
#include "engine/reactive/Disposable.h"

namespace CodeBase {

class BaseStateMachine {
public:
    virtual ~BaseStateMachine() = default;
    BaseStateMachine(const BaseStateMachine&) = delete;
    BaseStateMachine& operator=(const BaseStateMachine&) = delete;

    // The state is looked up now (StateTree::GetState<TState>, which throws when there is none).
    template <class TState>
    void SubscribeToEnterState(std::function<void()> callback) {
        _enterStateListeners.emplace_back(_stateTree.GetState<TState>(), std::move(callback));
    }
    template <class TState>
    void SubscribeToExitState(std::function<void()> callback) {
        _exitStateListeners.emplace_back(_stateTree.GetState<TState>(), std::move(callback));
    }
    // True when the current state's exact run-time type is TState.
    template <class TState>
    bool HasCurrentState() const {
        return _currentState != nullptr && typeid(*_currentState) == typeid(TState);
    }

protected:
    BaseStateMachine() : _compositeDisposable(std::make_unique<engine::CompositeDisposable>()) {}

    virtual StateTree InstallStateTree() = 0;

    // Builds the tree and enters its first state; throws the "Not found any state" error of
    // StateTree::GetFirstState when it has none, and then enters nothing.
    void Launch();
    void ChangeState(std::shared_ptr<BaseState> state);
    void Reset();

private:
    using Listener = std::pair<std::shared_ptr<BaseState>, std::function<void()>>;

    void Enter(const std::shared_ptr<BaseState>& state);
    void Exit(const std::shared_ptr<BaseState>& state);
    void OnTransitionTrigger(bool isCompleted, const std::shared_ptr<BaseState>& nextState);

    std::unique_ptr<engine::CompositeDisposable> _compositeDisposable;
    StateTree _stateTree;
    std::shared_ptr<BaseState> _currentState;
    std::vector<Listener> _enterStateListeners;
    std::vector<Listener> _exitStateListeners;
};

}  // namespace CodeBase
